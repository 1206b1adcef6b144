/*
 * Replaces files by writing a temporary beside the target and renaming it into place, so a reader
 * sees the old content or the new, not a mixture; write_file_in_place is the exception and writes
 * straight into the target. FileReplacement spreads these steps over several write_at calls and
 * one commit, and its destructor removes a temporary that was not committed. Each temporary has a
 * recognisable name and is locked through its writer's descriptor, which lets the sweeps tell
 * leftovers from files in use. FileLock makes processes take turns on a store.
 */
#include "core/atomic_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "core/failure.hpp"
#include "core/text.hpp"

namespace gx {

namespace {

[[noreturn]] void fail_errno(int err) { throw Failure(errno_text(err)); }

}  // namespace

namespace {

// Writes all of content to fd; false with errno set on failure.
bool write_all(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was really written.
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void write_file_in_place(const std::filesystem::path& path, std::string_view content) {
    // O_TRUNC empties the file at once, so a later error leaves it short, with the old content
    // gone.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) fail_errno(errno);
    if (!write_all(fd, content)) {
        // Saved first, because close can overwrite errno.
        int err = errno;
        ::close(fd);
        fail_errno(err);
    }
    // Some file systems report a failed write only on close, so its result counts as well.
    if (::close(fd) != 0) fail_errno(errno);
}

FileReplacement::FileReplacement(const std::filesystem::path& path) : target_(path) {
    struct stat st {};
    // Renaming onto a symbolic link would replace the link itself. The target is therefore
    // resolved first, and the temporary is made beside the real file.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::error_code ec;
        std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
        if (!ec) target_ = real;
    }
    std::string temp = temporary_template(target_);
    fd_ = create_temporary(temp);
    temp_ = temp;
    struct stat old {};
    // The new file takes over the old one's permission bits; the mask drops the file type, so
    // 0100644 becomes 0644.
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd_, old.st_mode & 07777) != 0) {
        // A constructor that throws gets no destructor call, so the descriptor and the temporary
        // are cleaned up by hand.
        int err = errno;
        ::close(fd_);
        fd_ = -1;
        ::unlink(temp_.c_str());
        fail_errno(err);
    }
}

FileReplacement::FileReplacement(int dir_fd, const std::string& name) : target_(name) {
    // Keeps its own copy of the folder descriptor, so the caller may close theirs while the
    // replacement is still open.
    dir_ = ::fcntl(dir_fd, F_DUPFD_CLOEXEC, 0);
    if (dir_ < 0) fail_errno(errno);
    std::string temp = temporary_name(name);
    try {
        fd_ = create_temporary_at(dir_, temp);
    } catch (...) {
        ::close(dir_);
        dir_ = -1;
        throw;
    }
    temp_ = temp;
    struct stat old {};
    // Unlike the path constructor, this one does not follow a link: the link's own mode is not
    // copied, and the rename replaces it.
    if (::fstatat(dir_, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd_, old.st_mode & 07777) != 0) {
        int err = errno;
        ::close(fd_);
        fd_ = -1;
        ::unlinkat(dir_, temp_.c_str(), 0);
        ::close(dir_);
        dir_ = -1;
        fail_errno(err);
    }
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) ::close(fd_);
    // temp_ is empty after a successful commit, so the finished file is not touched.
    if (!temp_.empty()) ::unlinkat(dir_ >= 0 ? dir_ : AT_FDCWD, temp_.c_str(), 0);
    if (dir_ >= 0) ::close(dir_);
}

// pwrite takes its own offset, so pieces may arrive in any order. After commit has closed the
// file, a write fails with the EBADF text.
void FileReplacement::write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) throw Failure(errno_text(EBADF));
    while (!bytes.empty()) {
        ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail_errno(errno);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
}

void FileReplacement::commit(std::uint64_t size, bool durable) {
    if (fd_ < 0) throw Failure(errno_text(EBADF));
    // Sets the final length whatever was written: with 10 bytes written, a size of 8 cuts two and
    // a size of 12 adds two zero bytes.
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) fail_errno(errno);
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete content.
    if (durable && ::fsync(fd_) != 0) fail_errno(errno);
    int fd = fd_;
    // Cleared before close, so the destructor does not close the same number again if close
    // reports an error.
    fd_ = -1;
    if (::close(fd) != 0) fail_errno(errno);
    const int at = dir_ >= 0 ? dir_ : AT_FDCWD;
    // If the rename fails, temp_ stays set and the destructor deletes the temporary.
    if (::renameat(at, temp_.c_str(), at, target_.c_str()) != 0) fail_errno(errno);
    temp_.clear();
    if (!durable) return;
    // Syncing the folder makes the rename itself last. Its result is ignored, since the new file
    // is already in place.
    if (dir_ >= 0) {
        ::fsync(dir_);
        return;
    }
    std::filesystem::path dir = target_.parent_path();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void replace_file_atomically(const std::filesystem::path& path, std::string_view content, bool durable) {
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    // The folder is opened once and later steps work relative to it, so the temporary and the
    // target stay in the same folder even if its path is renamed meanwhile.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) dfd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);  // a folder we may not list
    if (dfd < 0) fail_errno(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{dfd};
    replace_file_atomically_at(dfd, path.filename().string(), content, durable);
}

void replace_file_atomically_at(int dir_fd, const std::string& name, std::string_view content, bool durable) {
    std::string temp = temporary_name(name);
    int fd = create_temporary_at(dir_fd, temp);

    // Takes the error number by value, before close and unlinkat can change errno. It always
    // throws, so nothing after a call to it runs.
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlinkat(dir_fd, temp.c_str(), 0);
        fail_errno(err);
    };
    // A replaced file keeps its mode; a new one has the mode the temporary was made with.
    struct stat old {};
    if (::fstatat(dir_fd, name.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
        abandon(errno);

    if (!write_all(fd, content)) abandon(errno);
    if (durable && ::fsync(fd) != 0) abandon(errno);
    // The descriptor is given up even when close fails, so abandon, which would close it again, is
    // not used from here on.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlinkat(dir_fd, temp.c_str(), 0);
        fail_errno(err);
    }
    if (::renameat(dir_fd, temp.c_str(), dir_fd, name.c_str()) != 0) {
        int err = errno;
        ::unlinkat(dir_fd, temp.c_str(), 0);
        fail_errno(err);
    }
    if (!durable) return;
    // Make the rename itself durable.
    if (::fsync(dir_fd) != 0 && errno == EBADF) {
        // A descriptor opened with O_PATH cannot be synced and gives EBADF, so the folder is
        // opened again for reading; if that is refused, the sync is skipped.
        int dfd = ::openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
}

std::string temporary_name(std::string_view name) {
    return "." + std::string(name) + std::string(kTemporaryMark) + "XXXXXX";
}

std::string temporary_template(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    return (dir / temporary_name(path.filename().string())).string();
}

// Undoes temporary_name and gives back the target's name, or nothing for other files. The shortest
// match has a dot, one character of name, the mark and six letters or digits. The result is a view
// into `name` and must not outlive it.
std::optional<std::string_view> temporary_target(std::string_view name) {
    const std::size_t tail = kTemporaryMark.size() + 6;
    if (name.size() < tail + 2 || name[0] != '.') return std::nullopt;
    if (name.substr(name.size() - tail, kTemporaryMark.size()) != kTemporaryMark) return std::nullopt;
    for (char c : name.substr(name.size() - 6)) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return std::nullopt;
    }
    return name.substr(1, name.size() - tail - 1);
}

namespace {

// Fills in the template's XXXXXX until `make` succeeds (answers a descriptor) or fails otherwise than EEXIST.
template <class Make>
int create_exclusively(std::string& path_template, Make make) {
    static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::size_t at = path_template.size() - 6;
    std::random_device random;
    for (int attempt = 0;; ++attempt) {
        for (std::size_t i = 0; i < 6; ++i) path_template[at + i] = kLetters[random() % 62];
        int fd = make(path_template.c_str());
        // The lock belongs to the open descriptor, so it disappears by itself when the writer
        // closes it or dies.
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);  // marks it live for the sweeps
            return fd;
        }
        // Only a name that is already taken is worth another try; after 102 attempts that counts
        // as a failure too.
        if (errno != EEXIST || attempt > 100) fail_errno(errno);
    }
}

}  // namespace

int create_temporary(std::string& path_template) { return create_temporary_at(AT_FDCWD, path_template); }

int create_temporary_at(int dir_fd, std::string& name_template) {
    return create_exclusively(name_template, [dir_fd](const char* name) {
        // O_EXCL makes the call fail if the name exists, even as a link, so the file opened is one
        // just created.
        return ::openat(dir_fd, name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
}

int create_temporary_folder(std::string& path_template) {
    return create_exclusively(path_template, [](const char* path) {
        if (::mkdir(path, 0777) != 0) return -1;
        int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            // rmdir may change errno, which create_exclusively reads to decide whether to try
            // again.
            int err = errno;
            ::rmdir(path);
            errno = err;
        }
        return fd;
    });
}

namespace {

const std::chrono::system_clock::time_point kRunStarted = std::chrono::system_clock::now();

// Whether a live writer holds its lock on the entry (or it cannot be looked at, so it is kept).
bool held_by_writer(const std::filesystem::path& path, bool folder) {
    // O_NOFOLLOW makes a symbolic link fail to open, so it counts as held and is kept.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (folder ? O_DIRECTORY : 0));
    if (fd < 0) return true;
    // The test takes the lock if it is free, without waiting; the close below gives it back.
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

}  // namespace

std::chrono::system_clock::time_point run_started() { return kRunStarted; }

void remove_stale_entries(const std::filesystem::path& dir, const std::function<bool(std::string_view)>& ours,
                          bool folders, std::chrono::system_clock::time_point before) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept in a variable because `target` is a view into it.
        std::string name = it->path().filename().string();
        auto target = temporary_target(name);
        if (!target || !ours(*target)) continue;
        struct stat st {};
        // lstat looks at the entry itself, so a link is neither a file nor a folder here and
        // stays.
        if (::lstat(it->path().c_str(), &st) != 0) continue;
        if (!(folders ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode))) continue;
        auto changed = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
        // A writer creates its entry a moment before locking it; the age limit protects entries in
        // that gap, and the lock protects older ones still in use.
        if (changed >= before || held_by_writer(it->path(), folders)) continue;
        std::error_code rm;
        std::filesystem::remove_all(it->path(), rm);
    }
}

// Has no age limit, so it relies on the caller holding the store's lock, as lock_store_file does;
// otherwise it could catch a temporary not yet locked by its writer.
void remove_stale_temporaries(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    const std::string name = path.filename().string();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (temporary_target(it->path().filename().string()) != std::optional<std::string_view>(name)) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || held_by_writer(it->path(), false)) continue;
        std::error_code rm;
        std::filesystem::remove(it->path(), rm);
    }
}

// For callers without the store's lock: remove_stale_entries adds the age limit.
void remove_stale_temporaries_unlocked(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    const std::string name = path.filename().string();
    remove_stale_entries(dir, [&](std::string_view target) { return target == name; }, false);
}

FileLock lock_store_file(const std::filesystem::path& store) {
    // The lock sits on a separate file because the store is replaced by rename, and a lock on the
    // old file would not stop those who open the new one. It is taken before the sweep and guards
    // the store for as long as the returned object lives.
    FileLock lock(store.string() + ".lock");
    remove_stale_temporaries(store);
    return lock;
}

FileLock::FileLock(const std::filesystem::path& lock_file) {
    fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) fail_errno(errno);
    // Waits until the present holder lets go; a signal only restarts the wait.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        int err = errno;
        ::close(fd_);
        fail_errno(err);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace gx
