#include "sftp/local_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/text.hpp"

namespace gx {

namespace fs = std::filesystem;

namespace {


[[noreturn]] void fail_path(const std::string& path, int err) { throw Failure(path + ": " + errno_text(err)); }

[[noreturn]] void outside(const std::string& path, const std::string& folder) {
    throw Failure("Path '" + path + "' is outside the server folder '" + folder + "'.");
}

// Whether `inner` is `outer` or below it, on resolved paths.
bool lies_within(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

// Resolves the deepest part of the path that exists (links followed).
fs::path resolve_existing(const fs::path& p) {
    fs::path probe = p;
    std::error_code ec;
    while (true) {
        struct stat st {};
        if (::lstat(probe.c_str(), &st) == 0) {
            fs::path real = fs::canonical(probe, ec);
            return ec ? fs::path() : real;
        }
        if (!probe.has_relative_path() || probe == probe.parent_path()) return {};
        probe = probe.parent_path();
    }
}

}  // namespace

Json to_json(const RemoteEntry& e) {
    return Json{{"name", e.name}, {"path", e.path}, {"is_dir", e.is_dir}, {"size", e.size}};
}

void sort_entries(std::vector<RemoteEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const RemoteEntry& a, const RemoteEntry& b) {
        if (a.is_dir != b.is_dir) return a.is_dir;
        return a.name < b.name;  // char_traits<char>::compare is a byte comparison
    });
}

std::optional<std::string> local_server_folder(const ServerProfile& profile) {
    if (profile.kind == ProfileKind::Local && profile.local_path && !is_blank(*profile.local_path))
        return profile.local_path;
    return std::nullopt;
}

std::string to_forward_slashes(const std::string& text) {
    std::string out = text;
    std::replace(out.begin(), out.end(), '\\', '/');
    while (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

std::string resolve_in_server_folder(const std::string& folder, const std::string& path) {
    if (path.find('\\') != std::string::npos)
        throw Failure("Path '" + path + "' may not contain '\\': it is not a folder separator here.");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2)
            throw Failure("Path '" + path + "' may not contain '..'.");
        start = end + 1;
    }
    const std::string f = to_forward_slashes(folder);
    const std::string p = to_forward_slashes(path);
    if (f.empty()) outside(path, folder);
    if (!(p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/')))
        outside(path, folder);
    // A link inside the folder must not lead out of it: the deepest existing part of the
    // path, resolved, must lie within the resolved folder (or its deepest existing part).
    fs::path real_folder = resolve_existing(fs::path(f));
    fs::path real_path = resolve_existing(fs::path(p));
    if (real_folder.empty() || real_path.empty() || !lies_within(real_path, real_folder)) outside(path, folder);
    return path;
}

namespace {

// A read's refusals read as over SFTP; the system's failures name the path.
template <class Read>
auto read_in_folder(const std::string& folder, const std::string& path, Read read) {
    resolve_in_server_folder(folder, path);
    try {
        return read(fs::path(path));
    } catch (const Failure& e) {
        std::string_view text = e.what();
        if (text == kReadFileTooLarge || text == kNotARegularFile) throw;
        throw Failure(path + ": " + e.what());
    }
}

}  // namespace

std::vector<std::uint8_t> local_read_bytes(const std::string& folder, const std::string& path) {
    return read_in_folder(folder, path, read_regular_file_bytes);
}

std::string local_read_text(const std::string& folder, const std::string& path) {
    std::string text = read_in_folder(folder, path, read_regular_file);
    if (!valid_utf8(text)) throw Failure(path + ": stream did not contain valid UTF-8");
    return text;
}

void local_copy_to(const std::string& folder, const std::string& path, const fs::path& local) {
    std::uint64_t size = 0;
    int fd = read_in_folder(folder, path, [&](const fs::path& from) {
        return open_regular_file(from, std::numeric_limits<std::uint64_t>::max(), size);
    });
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    FileReplacement out(local);
    std::vector<std::uint8_t> buffer(1u << 20);
    std::uint64_t offset = 0;
    while (true) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail_path(path, errno);
        }
        if (n == 0) break;
        out.write_at(offset, {buffer.data(), static_cast<std::size_t>(n)});
        offset += static_cast<std::uint64_t>(n);
    }
    out.commit(offset);
}

ByteSource bytes_source(std::span<const std::uint8_t> bytes) {
    return [bytes, at = std::size_t(0)](std::span<std::uint8_t> into) mutable {
        std::size_t n = std::min(into.size(), bytes.size() - at);
        if (n) std::memcpy(into.data(), bytes.data() + at, n);
        at += n;
        return n;
    };
}

void local_write_file(const std::string& folder, const std::string& path, std::span<const std::uint8_t> bytes) {
    local_write_stream(folder, path, bytes_source(bytes));
}

void local_write_stream(const std::string& folder, const std::string& path, const ByteSource& source) {
    resolve_in_server_folder(folder, path);
    fs::path target(path);
    fs::path parent = target.parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) throw Failure(parent.string() + ": " + ec.message());
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // The link's final target, checked again in case the link changed since the path check.
        std::error_code ec;
        target = fs::canonical(target, ec);
        if (ec) fail_path(path, ec.value());
        fs::path real_folder = resolve_existing(fs::path(to_forward_slashes(folder)));
        if (real_folder.empty() || !lies_within(target, real_folder)) outside(path, folder);
    }
    remove_stale_temporaries_unlocked(target);
    // The file system's failures name the path; the source's come as they are.
    auto named = [&](auto&& step) {
        try {
            step();
        } catch (const Failure& e) {
            throw Failure(path + ": " + e.what());
        }
    };
    std::optional<FileReplacement> out;
    named([&] { out.emplace(target); });
    std::vector<std::uint8_t> buffer(1u << 20);
    std::uint64_t offset = 0;
    while (true) {
        std::size_t n = source(buffer);
        named([&] { out->write_at(offset, {buffer.data(), n}); });
        offset += n;
        if (n < buffer.size()) break;
    }
    named([&] { out->commit(offset, true); });
}

void local_remove_file(const std::string& folder, const std::string& path) {
    resolve_in_server_folder(folder, path);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) fail_path(path, EISDIR);
    if (::unlink(path.c_str()) != 0) fail_path(path, errno);
}

std::vector<RemoteEntry> local_list_dir(const std::string& folder, const std::string& path) {
    resolve_in_server_folder(folder, path);
    DIR* dir = ::opendir(path.c_str());
    if (!dir) fail_path(path, errno);
    std::vector<RemoteEntry> entries;
    const bool joined = !path.empty() && (path.back() == '/' || path.back() == '\\');
    while (true) {
        errno = 0;
        dirent* d = ::readdir(dir);
        if (!d) {
            int err = errno;
            ::closedir(dir);
            if (err != 0) throw Failure(errno_text(err));
            break;
        }
        std::string raw = d->d_name;
        if (raw == "." || raw == "..") continue;
        RemoteEntry e;
        e.name = utf8_lossy(raw);
        e.path = path + (joined ? "" : "/") + e.name;
        struct stat st {};
        if (::fstatat(dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            int err = errno;
            ::closedir(dir);
            throw Failure(errno_text(err));
        }
        e.is_dir = S_ISDIR(st.st_mode);
        e.size = e.is_dir ? 0 : static_cast<std::uint64_t>(st.st_size);
        entries.push_back(std::move(e));
    }
    sort_entries(entries);
    return entries;
}

}  // namespace gx
