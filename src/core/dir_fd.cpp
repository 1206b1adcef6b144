/*
 * Opens folders and files below an already open folder, one path component at a time, and refuses
 * a symbolic link at each step. open_folder_below does the walk; open_file_below uses it for the
 * parent folders and then opens the last name itself. The walks report errno with the index of the
 * failed component, while the listing in for_each_name throws. Fd owns the descriptors, so moving
 * on to the next folder closes the one before.
 */
#include "core/dir_fd.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/failure.hpp"
#include "core/text.hpp"

namespace gx {

Fd::~Fd() {
    if (fd_ >= 0) ::close(fd_);
}

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

namespace {

int open_step(int dir, const std::string& name, bool create) {
    int fd = open_folder_at(dir, name.c_str());
    if (fd >= 0 || !create || errno != ENOENT) return fd;
    // EEXIST is accepted because another process may make the same name after the first try; the
    // second open then decides whether it is a folder.
    if (::mkdirat(dir, name.c_str(), 0777) != 0 && errno != EEXIST) return -1;
    return open_folder_at(dir, name.c_str());
}

}  // namespace

int open_folder_at(int dir, const char* name) {
    int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOTDIR) {
        // With O_DIRECTORY a link answers ENOTDIR, as a file does.
        struct stat st {};
        if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
            errno = ELOOP;
        } else {
            errno = ENOTDIR;
        }
    }
    return fd;
}

void for_each_name(Fd dir, const std::function<void(int dir, const std::string& name)>& each) {
    DIR* listing = ::fdopendir(dir.get());
    if (!listing) throw Failure(errno_text(errno));
    // From here on closedir closes the descriptor, so the Fd must let go of it or it would be
    // closed twice.
    dir.release();
    struct Closer {
        DIR* d;
        ~Closer() { ::closedir(d); }
    } closer{listing};
    const int fd = ::dirfd(listing);
    while (true) {
        // readdir returns null both at the end and on an error; only an errno cleared beforehand
        // tells them apart.
        errno = 0;
        const struct dirent* e = ::readdir(listing);
        if (!e) {
            if (errno != 0) throw Failure(errno_text(errno));
            return;
        }
        const std::string name = e->d_name;
        if (name != "." && name != "..") each(fd, name);
    }
}

Fd open_folder_below(int dir, std::span<const std::string> parts, bool create, WalkError& error) {
    // Works on a duplicate, since `current` is closed at each step and the caller's `dir` must
    // stay open.
    Fd current(::fcntl(dir, F_DUPFD_CLOEXEC, 0));
    if (!current) {
        error = {errno, 0};
        return {};
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Fd next(open_step(current.get(), parts[i], create));
        if (!next) {
            error = {errno, i};
            return {};
        }
        current = std::move(next);
    }
    return current;
}

Fd open_file_below(int dir, std::span<const std::string> parts, int flags, WalkError& error) {
    if (parts.empty()) {
        error = {EINVAL, 0};
        return {};
    }
    Fd parent;
    int at = dir;
    if (parts.size() > 1) {
        parent = open_folder_below(dir, parts.first(parts.size() - 1), false, error);
        if (!parent) return {};
        at = parent.get();
    }
    // The mode 0666 matters only when `flags` creates the file.
    Fd fd(::openat(at, parts.back().c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd) error = {errno, parts.size() - 1};
    return fd;
}

}  // namespace gx
