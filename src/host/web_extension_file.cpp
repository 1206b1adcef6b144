/*
 * Puts the web-process module held in the executable on disk and answers the folder it lies in.
 * The folder's kind, owner and mode are settled before the file is touched, and a file that
 * already holds the same bytes is left alone.
 */
#include "host/web_extension_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "core/atomic_file.hpp"
#include "core/failure.hpp"

namespace gx {
extern const unsigned char kWebExtensionModule[];
extern const std::size_t kWebExtensionModule_size;
}  // namespace gx

namespace gx::host {

namespace {
constexpr const char* kModuleName = "libgantrix-web.so";
}

std::string_view web_extension_module() {
    return {reinterpret_cast<const char*>(kWebExtensionModule), kWebExtensionModule_size};
}

std::optional<std::filesystem::path> place_web_extension(const std::filesystem::path& dir, std::string_view bytes) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return std::nullopt;
    // The web process loads every module of the folder: it must be ours alone.
    struct stat st {};
    // lstat does not follow links, so a symbolic link at dir fails the S_ISDIR test even when it
    // points to a real folder.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return std::nullopt;
    // Mode 0755 masked with 077 leaves 055, so it is narrowed; 0700 leaves 0 and needs no chmod.
    if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0) return std::nullopt;
    auto file = dir / kModuleName;
    {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::string old{std::istreambuf_iterator<char>(in), {}};
            if (old == bytes) return dir;
        }
    }
    try {
        replace_file_atomically(file, bytes, false);
    } catch (const Failure&) {
        return std::nullopt;
    }
    return dir;
}

}  // namespace gx::host
