#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <span>
#include <string>
#include <vector>

#include "sftp/local_folder.hpp"
#include "sftp/sftp_client.hpp"

namespace gx {

// The folder listing as entries, "." and ".." dropped, sorted. An old file that an interrupted send
// set aside is put back under its name first. A file where a folder is expected is refused
// ("<path>: Not a directory").
std::vector<RemoteEntry> remote_list_dir(SftpClient& sftp, const std::string& path);
// Refuses what its attributes show is no file to read (kNotARegularFile: a server waits in the open
// of a FIFO until something writes to it), is a folder ("<path>: Is a directory") or is larger than
// `max_bytes` (kReadFileTooLarge). A missing file that an interrupted send set aside is put back
// first; a file where a folder on the way is expected is refused ("<path>: Not a directory"). A path
// that cannot be looked at is left to the open.
void remote_check_readable(SftpClient& sftp, const std::string& path,
                           std::uint64_t max_bytes = std::numeric_limits<std::uint64_t>::max());
// Open for reading, read to the end; the close is sent without waiting for its reply. A FIFO,
// socket or device (kNotARegularFile) and a file past kMaxReadFileBytes (kReadFileTooLarge) are
// refused from their attributes before the open.
std::vector<std::uint8_t> remote_read_file(SftpClient& sftp, const std::string& path);
// Replaces the file whole; a symbolic link is followed (a bounded number of hops) to its final
// target. The target's folder, resolved on the server (every link and ".." on the way), must lie in
// `server_folder` (else the Local folder's "outside" refusal); a link loop, too many links, a link
// to a folder and a dangling link are refused with their own texts, as locally. A link stays a link. The bytes go to a marked temporary beside the target:
// - with posix-rename@openssh.com one rename puts it over the target;
// - without it a plain SSH_FXP_RENAME does, and where the server refuses to rename over a file,
//   the old file is first renamed aside under a marked name, the new one renamed in, and the old
//   one removed; a send interrupted between the two renames leaves the old file under its marked
//   name, and the next send, read or listing of the file puts it back (a send before it reads the
//   file's mode).
// So an interruption at any point leaves the old content or the new one under the name, never a
// part. The file keeps its permissions. A send that succeeds removes the temporaries of the file
// that dead sends left, by their age (kDeadTemporaryAge).
void remote_write_file(SftpClient& sftp, const std::string& path, std::span<const std::uint8_t> bytes,
                       const std::string& server_folder = "/");
// The same, with the bytes from the source (read once, while they are written).
void remote_write_stream(SftpClient& sftp, const std::string& path, const SftpClient::WriteSource& source,
                         const std::string& server_folder = "/");
// A temporary beside a file on a server that no send has changed for this long is dead: a live send
// writes to its temporary at least once per reply limit (10 s) or fails with "Timeout", and renames it
// within seconds of its last write. An hour leaves a wide margin for slower senders and coarse server
// clocks; the age is read against the server's own clock (the mtime of the file just written).
inline constexpr std::uint32_t kDeadTemporaryAge = 3600;
// STAT each folder prefix of the path and MKDIR the ones that do not answer attributes; below the
// server folder only where the new folder's parent, resolved on the server, lies in it (else the
// "outside" refusal).
void remote_create_parents(SftpClient& sftp, const std::string& path, const std::string& server_folder = "/");

// Removes the file (a link itself, not its target) when its folder, resolved on the server, lies in
// `server_folder` (else the "outside" refusal).
void remote_remove_file(SftpClient& sftp, const std::string& path, const std::string& server_folder = "/");

// The temporary name used beside `path`, or empty when the path names no file.
std::string temporary_sibling(const std::string& path);
// The marked name an old file is set aside under while its replacement is renamed in
// (".<name>.gantrix-tmp.old.<six letters or digits>"), or empty when the path names no file. No
// sweep of temporaries takes it.
std::string set_aside_sibling(const std::string& path);
// The <name> of a set-aside name; nothing for any other name.
std::optional<std::string_view> set_aside_target(std::string_view name);
// The folder above a profile's plugins folder, where the server's own files lie.
std::string remote_server_folder(const std::string& plugins_path);

}  // namespace gx
