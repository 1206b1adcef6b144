#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dir_fd.hpp"

namespace gx::rp {

// The components of a path inside a pack ("/" and "\" separate, empty and "." pieces dropped). An
// empty or absolute path, a NUL or a ".." piece is refused: Failure("Nieprawidłowa ścieżka w paczce: '<relPath>'").
std::vector<std::string> pack_path_parts(std::string_view rel_path);

// The refusal of a symbolic link met inside a pack, named by its path in the pack.
std::string link_in_pack_text(std::string_view rel);

// A pack folder opened once. Every file of it is reached from that descriptor one component at a
// time, never through a symbolic link (each one is refused with link_in_pack_text, whether it leads
// out of the pack or not), so a link inside cannot lead out, and a path of the folder that is
// changed meanwhile changes nothing of what is read or written.
class PackFolder {
public:
    // The folder at `dir` (a link naming the folder itself is followed, this once). With `create`,
    // it is made with its parents first. Throws Failure with the system's text.
    explicit PackFolder(const std::filesystem::path& dir, bool create = false);
    // Nothing when there is no folder at `dir`.
    static std::optional<PackFolder> open_existing(const std::filesystem::path& dir);
    // A folder already open (the descriptor is duplicated).
    static PackFolder from_fd(int fd, std::filesystem::path dir);

    int fd() const { return fd_.get(); }
    const std::filesystem::path& path() const { return path_; }

    // The folder holding an entry and the entry's name there.
    struct Place {
        Fd dir;
        std::string name;
    };
    // The folder of parts' last component; nothing when a folder on the way is missing or is a file.
    std::optional<Place> find(const std::vector<std::string>& parts) const;
    // The same, missing folders made.
    Place make(const std::vector<std::string>& parts) const;
    // The folder `parts` names, made when missing.
    Fd make_folder(const std::vector<std::string>& parts) const;

private:
    PackFolder(Fd fd, std::filesystem::path dir) : fd_(std::move(fd)), path_(std::move(dir)) {}
    Fd fd_;
    std::filesystem::path path_;
};

// What is at a place (links not followed).
enum class EntryKind { missing, file, folder, link, other };
EntryKind entry_kind(const PackFolder::Place& place);

// The parts joined with "/", the first `count` of them.
std::string join_parts(const std::vector<std::string>& parts, std::size_t count);

// Throws the walk's failure: link_in_pack_text for a link, else the system's text.
[[noreturn]] void fail_walk(const std::vector<std::string>& parts, const WalkError& error);

}  // namespace gx::rp
