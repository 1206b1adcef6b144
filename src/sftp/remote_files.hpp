#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sftp/local_folder.hpp"
#include "sftp/sftp_client.hpp"

namespace gx {

// The folder listing as entries, "." and ".." dropped, sorted.
std::vector<RemoteEntry> remote_list_dir(SftpClient& sftp, const std::string& path);
// Open for reading, read to the end; the close is sent without waiting for its reply.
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
