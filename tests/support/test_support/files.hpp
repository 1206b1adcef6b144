#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// The whole file ("" when it cannot be read).
std::string read_file(const std::filesystem::path& path);

// Writes the text, creating missing parent folders; `executable` sets mode 0755.
void write_file(const std::filesystem::path& path, const std::string& text, bool executable = false);

// The exit code of a finished command, or -1 when it did not exit normally.
int exit_code(int wait_status);

}  // namespace test_support
