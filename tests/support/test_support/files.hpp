#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// The whole file ("" when it cannot be read).
std::string read_file(const std::filesystem::path& path);

// Writes the text, creating missing parent folders; `executable` sets mode 0755.
void write_file(const std::filesystem::path& path, const std::string& text, bool executable = false);

// A Unix socket bound at the path (its descriptor, to be closed by the caller; -1 when it cannot be
// made or the path is too long for a socket address).
int bind_unix_socket(const std::filesystem::path& path);

// Every entry below `dir`, recursively, as sorted paths relative to it.
std::vector<std::string> files_below(const std::filesystem::path& dir);

// The exit code of a finished command, or -1 when it did not exit normally.
int exit_code(int wait_status);

}  // namespace test_support
