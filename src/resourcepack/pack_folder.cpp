/*
 * Turns a relative path inside a pack into components, then into an open descriptor for the folder
 * holding its last one. Text passes through pack_path_parts first, and its parts feed find, make
 * or make_folder, which walk down from the descriptor held by PackFolder. A Place pairs that
 * folder with a bare name, so later calls act on the entry without resolving the path again.
 * Failed walks end in fail_walk, except that find answers nothing for an absent folder.
 */
#include "resourcepack/pack_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <span>

#include "core/failure.hpp"
#include "core/text.hpp"
#include "resourcepack/common.hpp"

namespace gx::rp {

std::vector<std::string> pack_path_parts(std::string_view rel_path) {
    auto refuse = [&] { throw Failure("Nieprawidłowa ścieżka w paczce: '" + std::string(rel_path) + "'"); };
    if (rel_path.empty() || rel_path.front() == '/' || rel_path.front() == '\\') refuse();
    if (rel_path.find('\0') != std::string_view::npos) refuse();
    std::vector<std::string> parts = path_pieces(rel_path, "/\\");
    // Only a whole ".." piece is refused: "a..b" passes, while "a/../b" fails though it would stay
    // inside the pack.
    for (const std::string& piece : parts)
        if (piece == "..") refuse();
    // A path such as "./." gets past the first checks but leaves no piece; find and make rely on
    // at least one, as they call back() and subtract 1 from the size.
    if (parts.empty()) refuse();
    return parts;
}

std::string link_in_pack_text(std::string_view rel) {
    return "W paczce jest dowiązanie symboliczne '" + utf8_lossy(rel) +
           "' - pliki paczki nie są czytane ani zapisywane przez dowiązania, więc nic nie zrobiono. "
           "Zastąp je zwykłym plikiem lub folderem.";
}

std::string join_parts(const std::vector<std::string>& parts, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && i < parts.size(); ++i) {
        if (i) out += '/';
        out += parts[i];
    }
    return out;
}

void fail_walk(const std::vector<std::string>& parts, const WalkError& error) {
    // error.at is the index of the piece that stopped the walk: with assets/x/y.png and at = 1,
    // the message names "assets/x".
    if (error.err == ELOOP) throw Failure(link_in_pack_text(join_parts(parts, error.at + 1)));
    throw Failure(errno_text(error.err));
}

PackFolder::PackFolder(const std::filesystem::path& dir, bool create) : path_(dir) {
    if (create) create_folders(dir);
    fd_ = Fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd_) throw Failure(errno_text(errno));
}

std::optional<PackFolder> PackFolder::open_existing(const std::filesystem::path& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) {
        // ENOTDIR covers a plain file at `dir` or on its way; other errors, such as denied access,
        // still throw.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw Failure(errno_text(errno));
    }
    return PackFolder(std::move(fd), dir);
}

PackFolder PackFolder::from_fd(int fd, std::filesystem::path dir) {
    // The caller keeps and closes its own descriptor; this copy lives as long as the PackFolder.
    Fd copy(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!copy) throw Failure(errno_text(errno));
    return PackFolder(std::move(copy), std::move(dir));
}

std::optional<PackFolder::Place> PackFolder::find(const std::vector<std::string>& parts) const {
    WalkError error;
    // The last component is not looked at here: it may be missing or a link, which entry_kind
    // tells.
    Fd dir = open_folder_below(fd(), std::span(parts).first(parts.size() - 1), false, error);
    if (!dir) {
        if (error.err == ENOENT || error.err == ENOTDIR) return std::nullopt;
        fail_walk(parts, error);
    }
    return Place{std::move(dir), parts.back()};
}

PackFolder::Place PackFolder::make(const std::vector<std::string>& parts) const {
    WalkError error;
    Fd dir = open_folder_below(fd(), std::span(parts).first(parts.size() - 1), true, error);
    if (!dir) fail_walk(parts, error);
    return Place{std::move(dir), parts.back()};
}

Fd PackFolder::make_folder(const std::vector<std::string>& parts) const {
    WalkError error;
    Fd dir = open_folder_below(fd(), parts, true, error);
    if (!dir) fail_walk(parts, error);
    return dir;
}

EntryKind entry_kind(const PackFolder::Place& place) {
    struct stat st {};
    // Without AT_SYMLINK_NOFOLLOW a dangling link would count as missing, and other links as their
    // targets.
    if (::fstatat(place.dir.get(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return EntryKind::missing;
        throw Failure(errno_text(errno));
    }
    if (S_ISLNK(st.st_mode)) return EntryKind::link;
    if (S_ISDIR(st.st_mode)) return EntryKind::folder;
    if (S_ISREG(st.st_mode)) return EntryKind::file;
    return EntryKind::other;
}

}  // namespace gx::rp
