#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "profiles/profiles.hpp"
#include "core/json.hpp"

namespace gx {

// One entry of a folder listing, remote or local.
struct RemoteEntry {
    std::string name;
    std::string path;
    bool is_dir = false;
    std::uint64_t size = 0;
};
Json to_json(const RemoteEntry& entry);
// Folders first, then by name in byte order (stable).
void sort_entries(std::vector<RemoteEntry>& entries);

// The server folder of a Local profile with a non-blank folder; nothing means SSH.
std::optional<std::string> local_server_folder(const ServerProfile& profile);

// Every "\" made "/", trailing "/" removed.
std::string to_forward_slashes(const std::string& text);

// The requested path unchanged when it names the folder or lies below it, also after
// resolving links; else Failure. A "\" is refused: it is no separator here.
std::string resolve_in_server_folder(const std::string& folder, const std::string& path);

// Why a path is refused, said alike in a local server folder and over SFTP.
std::string outside_text(const std::string& path, const std::string& folder);
std::string link_loop_text(const std::string& path);
std::string too_many_links_text(const std::string& path);
std::string link_to_folder_text(const std::string& path);
std::string dangling_link_text(const std::string& path, const std::string& link_text);
// Links followed on one path at most, as the system's own limit.
inline constexpr int kMaxLinksOnPath = 40;

// Every operation walks the path from the open server folder one component at a time, never
// through a link it has not read and checked itself: a link is followed only to a place inside
// the folder, so a link switched meanwhile cannot lead an operation out of it.
// Failures read "<path>: <system text>" (a listing entry that cannot be read: the text alone).
// Reads take regular files only, up to the cap of the SFTP reads, refused with the same texts
// (kNotARegularFile, kReadFileTooLarge) before a byte is read.
std::vector<std::uint8_t> local_read_bytes(const std::string& folder, const std::string& path);
std::string local_read_text(const std::string& folder, const std::string& path);
// Copies a regular file of the folder (any size) to a path of this computer, which is replaced only
// once the whole file is there.
void local_copy_to(const std::string& folder, const std::string& path, const std::filesystem::path& local);
// Fills the span from its start and answers how many bytes it put there; fewer only at the end.
using ByteSource = std::function<std::size_t(std::span<std::uint8_t> into)>;
// A source of the bytes, which must outlive it.
ByteSource bytes_source(std::span<const std::uint8_t> bytes);
// Creates missing parent folders, then replaces the file atomically: a symbolic link is followed
// to its final target (which must lie in the folder) and stays a link; the bytes go to a marked
// temporary beside the target, flushed and renamed over it; the file keeps its mode. Before that,
// the temporaries of the target that no live writer holds are removed, as the other sweeps do.
void local_write_file(const std::string& folder, const std::string& path, std::span<const std::uint8_t> bytes);
// The same with the bytes from the source (read once, while they are written); the source's own
// failures come unchanged, the file system's name the path.
void local_write_stream(const std::string& folder, const std::string& path, const ByteSource& source);
void local_remove_file(const std::string& folder, const std::string& path);
std::vector<RemoteEntry> local_list_dir(const std::string& folder, const std::string& path);

}  // namespace gx
