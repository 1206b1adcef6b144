#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace gx::rp {

// The system's text of an error code.
std::string error_text(const std::error_code& ec);
[[noreturn]] void fail_code(const std::error_code& ec);

// Lower-case hexadecimal digits, two per byte, high nibble first.
std::string hex_lower(std::span<const std::uint8_t> bytes);
// SHA-1 of the bytes in hex_lower form.
std::string sha1_hex(std::string_view bytes);
// ASCII letters compared without regard to case; lengths must match.
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);

// A path as UTF-8 text, invalid sequences replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path);

// Creates the folder with every missing parent; throws Failure with the system's text.
void create_folders(const std::filesystem::path& dir);

// True when the path's metadata can be read (links followed).
bool metadata_ok(const std::filesystem::path& path);
bool is_folder(const std::filesystem::path& path);

// True when something (of any kind, links not followed) exists at the path.
bool entry_exists(const std::filesystem::path& path);

// Identity of a folder for loop detection: device and inode.
struct FileId {
    std::uint64_t dev = 0;
    std::uint64_t ino = 0;
    auto operator<=>(const FileId&) const = default;
};
// The identity of what the path names (links followed), or false.
bool file_id(const std::filesystem::path& path, FileId& out);

// Byte-order comparison of UTF-8 texts.
inline bool utf8_less(const std::string& a, const std::string& b) {
    return std::string_view(a) < std::string_view(b);
}

}  // namespace gx::rp
