#pragma once
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "sftp/local_folder.hpp"
#include "sftp/sftp_client.hpp"

namespace gx {

// The folder listing as entries, "." and ".." dropped, sorted.
std::vector<RemoteEntry> remote_list_dir(SftpClient& sftp, const std::string& path);
// Refuses what its attributes show is no file to read (kNotARegularFile: a server waits in the open
// of a FIFO until something writes to it) or is larger than `max_bytes` (kReadFileTooLarge). A folder
// or a path that cannot be looked at is left to the open.
void remote_check_readable(SftpClient& sftp, const std::string& path,
                           std::uint64_t max_bytes = std::numeric_limits<std::uint64_t>::max());
// Open for reading, read to the end; the close is sent without waiting for its reply. A FIFO,
// socket or device (kNotARegularFile) and a file past kMaxReadFileBytes (kReadFileTooLarge) are
// refused from their attributes before the open.
std::vector<std::uint8_t> remote_read_file(SftpClient& sftp, const std::string& path);
// Replaces the file. With posix-rename@openssh.com the bytes go to a temporary file
// beside it that is then renamed over it, so a broken connection leaves the old
// file whole; without it (or when the path is a symbolic link) the file is opened
// with truncation and written in place.
void remote_write_file(SftpClient& sftp, const std::string& path, std::span<const std::uint8_t> bytes);
// The same, with the bytes from the source (read once, while they are written).
void remote_write_stream(SftpClient& sftp, const std::string& path, const SftpClient::WriteSource& source);
// STAT each folder prefix of the path and MKDIR the ones that do not answer attributes.
void remote_create_parents(SftpClient& sftp, const std::string& path);

// The temporary name used beside `path`, or empty when the path names no file.
std::string temporary_sibling(const std::string& path);

}  // namespace gx
