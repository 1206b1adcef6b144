#include "sftp/remote_files.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>

#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/text.hpp"

namespace gx {

std::vector<RemoteEntry> remote_list_dir(SftpClient& sftp, const std::string& path) {
    std::vector<RemoteEntry> entries;
    const bool joined = !path.empty() && path.back() == '/';
    for (SftpName& n : sftp.list_dir(path)) {
        if (n.name == "." || n.name == "..") continue;
        RemoteEntry e;
        // Answers are JSON text: a name that is not UTF-8 has its invalid parts replaced.
        n.name = utf8_lossy(n.name);
        e.path = path + (joined ? "" : "/") + n.name;
        e.is_dir = n.attrs.is_dir();
        e.size = n.attrs.size.value_or(0);
        e.name = std::move(n.name);
        entries.push_back(std::move(e));
    }
    sort_entries(entries);
    return entries;
}

void remote_check_readable(SftpClient& sftp, const std::string& path, std::uint64_t max_bytes) {
    std::optional<SftpAttrs> attrs;
    try {
        attrs = sftp.stat(path);
    } catch (const Failure&) {
        // The open answers with its own text.
    }
    if (attrs && attrs->permissions && !attrs->is_regular() && !attrs->is_dir()) throw Failure(kNotARegularFile);
    if (attrs && attrs->size && *attrs->size > max_bytes) throw Failure(kReadFileTooLarge);
}

std::vector<std::uint8_t> remote_read_file(SftpClient& sftp, const std::string& path) {
    remote_check_readable(sftp, path, kMaxReadFileBytes);
    std::string handle = sftp.open(path, kOpenRead);
    std::vector<std::uint8_t> data;
    try {
        data = sftp.read_to_end(handle, kMaxReadFileBytes);
    } catch (...) {
        sftp.close_nowait(handle);
        throw;
    }
    sftp.close_nowait(handle);
    return data;
}

namespace {

constexpr std::string_view kSetAsideMark = "old.";
// Links followed before a send gives up, as the system's own limit.
constexpr int kMaxLinkHops = 40;

void write_whole(SftpClient& sftp, const std::string& path, const SftpClient::WriteSource& source,
                 std::optional<std::uint32_t> permissions, const std::string& shown = {}) {
    std::string handle = sftp.open(path, kOpenWriteCreateTruncate, permissions, shown);
    try {
        sftp.write_from(handle, source);
    } catch (...) {
        sftp.close_nowait(handle);
        throw;
    }
    sftp.close(handle);
}

std::string random_tag() {
    static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device rd;
    std::string tag(6, '0');
    for (char& c : tag) c = kLetters[rd() % 62];
    return tag;
}

// The folder part of a path with its "/" ("" for a bare name), and the name after it.
std::string folder_prefix(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
std::string file_name(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
std::string folder_of(const std::string& path) {
    std::string prefix = folder_prefix(path);
    if (prefix.empty()) return ".";
    if (prefix == "/") return "/";
    prefix.pop_back();
    return prefix;
}

std::optional<SftpAttrs> try_lstat(SftpClient& sftp, const std::string& path) {
    try {
        return sftp.lstat(path);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

bool lies_within(const std::string& path, const std::string& folder) {
    if (folder == "/") return path.rfind('/', 0) == 0;
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

// What a send writes: the path itself, or the final target of the link it names.
struct Target {
    std::string path;
    std::optional<SftpAttrs> attrs;
};

Target resolve_target(SftpClient& sftp, const std::string& path, const std::string& server_folder) {
    std::string at = path;
    for (int hops = 0;; ++hops) {
        std::optional<SftpAttrs> attrs = try_lstat(sftp, at);
        if (!attrs || !attrs->is_link()) {
            if (hops == 0) return {path, attrs};
            // The target's folder resolved on the server: no "..", no link, comparable with the folder.
            const std::string name = file_name(at);
            std::string real;
            if (name.empty() || name == "." || name == "..") {
                real = sftp.realpath(at);
            } else {
                std::string dir = sftp.realpath(folder_of(at));
                real = (dir == "/" ? dir : dir + "/") + name;
            }
            std::string folder;
            try {
                folder = sftp.realpath(server_folder);
            } catch (const Failure&) {
            }
            if (folder.empty() || !lies_within(real, folder))
                throw Failure("Path '" + path + "' is outside the server folder '" + server_folder + "'.");
            return {real, attrs};
        }
        if (hops == kMaxLinkHops) throw Failure(path + ": " + errno_text(ELOOP));
        std::string text = sftp.readlink(at);
        at = text.rfind('/', 0) == 0 ? text : folder_prefix(at) + text;
    }
}

// Puts back an old file that an interrupted send left set aside, when nothing took its place;
// else removes it.
void restore_set_aside(SftpClient& sftp, const std::string& target) {
    const std::string name = file_name(target);
    std::vector<SftpName> aside;
    try {
        for (SftpName& n : sftp.list_dir(folder_of(target)))
            if (set_aside_target(n.name) == std::optional<std::string_view>(name)) aside.push_back(std::move(n));
    } catch (const Failure&) {
        return;  // the write answers with its own text
    }
    std::stable_sort(aside.begin(), aside.end(), [](const SftpName& a, const SftpName& b) {
        return a.attrs.mtime.value_or(0) > b.attrs.mtime.value_or(0);
    });
    bool missing = !aside.empty() && !try_lstat(sftp, target);
    for (const SftpName& n : aside) {
        const std::string from = folder_prefix(target) + n.name;
        if (missing) {
            sftp.rename(from, target);
            missing = false;
        } else {
            try {
                sftp.remove(from);
            } catch (const Failure&) {
            }
        }
    }
}

// The temporary renamed over the target by a server without posix-rename.
void rename_over(SftpClient& sftp, const std::string& temp, const std::string& target) {
    try {
        sftp.rename(temp, target);
        return;
    } catch (const Failure&) {
        if (!try_lstat(sftp, target)) throw;
    }
    // The server renames over no file: the old one goes aside under a marked name meanwhile.
    std::string aside = set_aside_sibling(target);
    sftp.rename(target, aside);
    try {
        sftp.rename(temp, target);
    } catch (...) {
        try {
            sftp.rename(aside, target);
        } catch (const Failure&) {
        }
        throw;
    }
    try {
        sftp.remove(aside);
    } catch (const Failure&) {
    }
}

// Removes the temporaries of the target that no send has changed for kDeadTemporaryAge, by the
// server's clock. Failures are ignored: the send itself is done.
void remove_dead_temporaries(SftpClient& sftp, const std::string& target) {
    try {
        std::optional<std::uint32_t> now = sftp.lstat(target).mtime;
        if (!now) return;
        const std::string name = file_name(target);
        for (const SftpName& n : sftp.list_dir(folder_of(target))) {
            if (temporary_target(n.name) != std::optional<std::string_view>(name)) continue;
            if (!n.attrs.is_regular() || !n.attrs.mtime || std::uint64_t(*n.attrs.mtime) + kDeadTemporaryAge > *now)
                continue;
            try {
                sftp.remove(folder_prefix(target) + n.name);
            } catch (const Failure&) {
            }
        }
    } catch (const Failure&) {
    }
}

}  // namespace

std::string temporary_sibling(const std::string& path) {
    std::string name = file_name(path);
    if (name.empty() || name == "." || name == "..") return {};
    return folder_prefix(path) + "." + name + std::string(kTemporaryMark) + random_tag();
}

std::string set_aside_sibling(const std::string& path) {
    std::string name = file_name(path);
    if (name.empty() || name == "." || name == "..") return {};
    return folder_prefix(path) + "." + name + std::string(kTemporaryMark) + std::string(kSetAsideMark) + random_tag();
}

std::optional<std::string_view> set_aside_target(std::string_view name) {
    const std::size_t tail = kTemporaryMark.size() + kSetAsideMark.size() + 6;
    if (name.size() < tail + 2 || name[0] != '.') return std::nullopt;
    if (name.substr(name.size() - tail, tail - 6) != std::string(kTemporaryMark) + std::string(kSetAsideMark))
        return std::nullopt;
    for (char c : name.substr(name.size() - 6))
        if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    return name.substr(1, name.size() - tail - 1);
}

std::string remote_server_folder(const std::string& plugins_path) {
    std::string p = plugins_path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty() || p == "/") return p.empty() ? "." : "/";
    return folder_of(p);
}

void remote_write_file(SftpClient& sftp, const std::string& path, std::span<const std::uint8_t> bytes,
                       const std::string& server_folder) {
    remote_write_stream(sftp, path, bytes_source(bytes), server_folder);
}

void remote_write_stream(SftpClient& sftp, const std::string& path, const SftpClient::WriteSource& source,
                         const std::string& server_folder) {
    Target target = resolve_target(sftp, path, server_folder);
    std::string temp = temporary_sibling(target.path);
    if (temp.empty()) {
        // No file name: the server answers the open.
        write_whole(sftp, target.path, source, std::nullopt);
        return;
    }
    std::optional<std::uint32_t> permissions;
    if (target.attrs && target.attrs->is_regular()) permissions = *target.attrs->permissions & 07777u;
    const bool atomic = sftp.has_extension("posix-rename@openssh.com");
    if (!atomic) restore_set_aside(sftp, target.path);
    try {
        write_whole(sftp, temp, source, permissions, path);
        if (atomic) sftp.posix_rename(temp, target.path);
        else rename_over(sftp, temp, target.path);
    } catch (...) {
        try {
            sftp.remove(temp);
        } catch (const Failure&) {
        }
        throw;
    }
    remove_dead_temporaries(sftp, target.path);
}

void remote_create_parents(SftpClient& sftp, const std::string& path) {
    std::size_t end = path.find('/');
    while (end != std::string::npos) {
        std::size_t start = end == 0 ? 0 : path.rfind('/', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        if (end > start) {
            std::string prefix = path.substr(0, end);
            bool exists = false;
            try {
                sftp.stat(prefix);
                exists = true;
            } catch (const Failure&) {
            }
            if (!exists) {
                try {
                    sftp.mkdir(prefix);
                } catch (const Failure&) {
                }
            }
        }
        end = path.find('/', end + 1);
    }
}

}  // namespace gx
