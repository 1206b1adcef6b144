/*
 * Holds small helpers for the resource-pack code: hex and SHA-1 text, path text, and questions to
 * the file system. The questions answer false on failure and throw no Failure, while
 * create_folders and fail_code turn a system error into one. They differ in how they treat links:
 * stat follows them, lstat does not.
 */
#include "resourcepack/common.hpp"

#include <openssl/sha.h>
#include <sys/stat.h>

#include "core/failure.hpp"
#include "core/text.hpp"

namespace gx::rp {

std::string error_text(const std::error_code& ec) { return ec.message(); }

void fail_code(const std::error_code& ec) { throw Failure(ec.message()); }

std::string hex_lower(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

std::string sha1_hex(std::string_view bytes) {
    std::uint8_t digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return hex_lower(digest);
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Only A to Z change, whatever the locale: 'Q' is 81, and 81 - 65 + 97 = 113 is 'q'. Other
    // bytes must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string path_text(const std::filesystem::path& path) { return utf8_lossy(path.native()); }

void create_folders(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that already exists sets no error.
    if (ec) fail_code(ec);
}

bool metadata_ok(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool is_folder(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool entry_exists(const std::filesystem::path& path) {
    struct stat st {};
    // lstat sees a link whose target is gone, where metadata_ok answers false.
    return ::lstat(path.c_str(), &st) == 0;
}

bool file_id(const std::filesystem::path& path, FileId& out) {
    struct stat st {};
    // out stays untouched on failure, so callers must look at the result first.
    if (::stat(path.c_str(), &st) != 0) return false;
    out = FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return true;
}

}  // namespace gx::rp
