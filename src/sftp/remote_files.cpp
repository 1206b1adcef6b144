#include "sftp/remote_files.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <set>

#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/text.hpp"

namespace gx {

namespace {

constexpr std::string_view kSetAsideMark = "old.";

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

bool is_status(const Failure& e, std::string_view status) {
    std::string_view text = e.what();
    return text.size() > status.size() && text.compare(0, status.size(), status) == 0 && text[status.size()] == ':';
}

// The server's resolved form of the server folder; empty when it has none.
std::string real_server_folder(SftpClient& sftp, const std::string& server_folder) {
    try {
        return sftp.realpath(server_folder);
    } catch (const Failure&) {
        return {};
    }
}

// The place the path names on the server, its folder resolved there (links and ".." included).
std::string resolved_place(SftpClient& sftp, const std::string& at) {
    const std::string name = file_name(at);
    if (name.empty() || name == "." || name == "..") return sftp.realpath(at);
    std::string dir = sftp.realpath(folder_of(at));
    return (dir == "/" ? dir : dir + "/") + name;
}

bool restore_set_aside(SftpClient& sftp, const std::string& target, const std::vector<SftpName>* listing = nullptr);

// What a send writes: the path itself, or the final target of the link it names.
struct Target {
    std::string path;
    std::optional<SftpAttrs> attrs;
};

// Follows the links the path names to the file a send writes, which must lie in the server
// folder: its folder resolved on the server, so neither a link on the way nor ".." leads out.
Target resolve_target(SftpClient& sftp, const std::string& path, const std::string& server_folder) {
    std::optional<std::string> folder_found;
    auto folder = [&]() -> const std::string& {
        if (!folder_found) folder_found = real_server_folder(sftp, server_folder);
        return *folder_found;
    };
    std::string at = path;
    std::optional<std::string> link_text;
    std::set<std::string> seen;
    for (int links = 0;;) {
        std::optional<SftpAttrs> attrs = try_lstat(sftp, at);
        if (attrs && attrs->is_link()) {
            if (!seen.insert(resolved_place(sftp, at)).second) throw Failure(link_loop_text(path));
            if (++links > kMaxLinksOnPath) throw Failure(too_many_links_text(path));
            link_text = sftp.readlink(at);
            at = link_text->rfind('/', 0) == 0 ? *link_text : folder_prefix(at) + *link_text;
            continue;
        }
        const std::string name = file_name(at);
        if (links == 0 && server_folder == "/" && !(attrs && attrs->is_dir()) && !name.empty() && name != "." && name != "..")
            return {path, attrs};  // every place lies in "/"
        std::string real;
        try {
            real = resolved_place(sftp, at);
        } catch (const Failure& e) {
            if (!link_text || !is_status(e, "No such file")) throw;
            // A dangling link to a missing folder: outside or not, its folder's text tells.
            real = folder_of(at);
        }
        if (folder().empty() || !lies_within(real, folder())) throw Failure(outside_text(path, server_folder));
        // An old file that an interrupted send set aside is the file: back first.
        if (!attrs && !name.empty() && name != "." && name != ".." && restore_set_aside(sftp, real))
            attrs = try_lstat(sftp, real);
        if (!attrs && link_text) throw Failure(dangling_link_text(path, *link_text));
        if ((attrs && attrs->is_dir()) || name.empty() || name == "." || name == "..")
            throw Failure(link_text ? link_to_folder_text(path) : path + ": " + errno_text(EISDIR));
        return {real, attrs};
    }
}

// The final target of the links the path names (the path itself when it names none), followed
// without a check of where they lead: for reads, which the server answers as it may. `link_text`
// gets the text of the last link followed. A loop or too many links are refused.
std::string follow_links(SftpClient& sftp, const std::string& path, std::optional<std::string>& link_text) {
    std::string at = path;
    std::set<std::string> seen;
    for (int links = 0;; ++links) {
        std::optional<SftpAttrs> attrs = try_lstat(sftp, at);
        if (!attrs || !attrs->is_link()) return at;
        if (!seen.insert(at).second) throw Failure(link_loop_text(path));
        if (links == kMaxLinksOnPath) throw Failure(too_many_links_text(path));
        link_text = sftp.readlink(at);
        at = link_text->rfind('/', 0) == 0 ? *link_text : folder_prefix(at) + *link_text;
    }
}

// Puts back an old file that an interrupted send left set aside, when nothing took its place;
// else removes it. `listing` is the folder's listing when the caller has one. Answers whether it
// put one back.
bool restore_set_aside(SftpClient& sftp, const std::string& target, const std::vector<SftpName>* listing) {
    const std::string name = file_name(target);
    std::vector<SftpName> aside;
    try {
        std::vector<SftpName> listed;
        if (!listing) {
            listed = sftp.list_dir(folder_of(target));
            listing = &listed;
        }
        for (const SftpName& n : *listing)
            if (set_aside_target(n.name) == std::optional<std::string_view>(name)) aside.push_back(n);
    } catch (const Failure&) {
        return false;  // the caller's own request answers with its own text
    }
    std::stable_sort(aside.begin(), aside.end(), [](const SftpName& a, const SftpName& b) {
        return a.attrs.mtime.value_or(0) > b.attrs.mtime.value_or(0);
    });
    bool missing = !aside.empty() && !try_lstat(sftp, target);
    bool restored = false;
    for (const SftpName& n : aside) {
        const std::string from = folder_prefix(target) + n.name;
        if (missing) {
            sftp.rename(from, target);
            missing = false;
            restored = true;
        } else {
            try {
                sftp.remove(from);
            } catch (const Failure&) {
            }
        }
    }
    return restored;
}

// After a read answered "No such file": puts back a set-aside old file of the path's target and
// answers true, so the read is made again; else says what is wrong when the server answered a
// link loop, a link to nothing or a file where a folder is expected as a missing file, or
// answers false.
bool recover_missing(SftpClient& sftp, const std::string& path) {
    std::optional<std::string> link_text;
    const std::string target = follow_links(sftp, path, link_text);
    if (restore_set_aside(sftp, target)) return true;
    if (link_text && !try_lstat(sftp, target)) throw Failure(dangling_link_text(path, *link_text));
    std::optional<SftpAttrs> parent;
    try {
        parent = sftp.stat(folder_of(path));
    } catch (const Failure&) {
    }
    if (parent && parent->permissions && !parent->is_dir()) throw Failure(path + ": " + errno_text(ENOTDIR));
    return false;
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

std::vector<RemoteEntry> remote_list_dir(SftpClient& sftp, const std::string& path) {
    std::vector<SftpName> names;
    try {
        names = sftp.list_dir(path);
    } catch (const Failure& e) {
        // A file where a folder is expected: the server says only "Failure" or "No such file".
        std::optional<SftpAttrs> attrs;
        try {
            attrs = sftp.stat(path);
        } catch (const Failure&) {
        }
        if (attrs && attrs->permissions && !attrs->is_dir()) throw Failure(path + ": " + errno_text(ENOTDIR));
        if (is_status(e, "No such file") && recover_missing(sftp, path)) return remote_list_dir(sftp, path);
        throw;
    }
    // An old file an interrupted send set aside is listed under its own name again.
    std::set<std::string> present;
    for (const SftpName& n : names) present.insert(n.name);
    bool restored = false;
    for (const SftpName& n : names) {
        auto target = set_aside_target(n.name);
        if (target && !present.count(std::string(*target))) {
            const std::string file = (path.empty() || path.back() == '/' ? path : path + "/") + std::string(*target);
            restored = restore_set_aside(sftp, file, &names) || restored;
            present.insert(std::string(*target));
        }
    }
    if (restored) names = sftp.list_dir(path);
    std::vector<RemoteEntry> entries;
    const bool joined = !path.empty() && path.back() == '/';
    for (SftpName& n : names) {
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
    } catch (const Failure& e) {
        if (is_status(e, "No such file") && recover_missing(sftp, path)) return remote_check_readable(sftp, path, max_bytes);
        // The open answers with its own text.
    }
    if (attrs && attrs->is_dir()) throw Failure(path + ": " + errno_text(EISDIR));
    if (attrs && attrs->permissions && !attrs->is_regular()) throw Failure(kNotARegularFile);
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
    const bool atomic = sftp.has_extension("posix-rename@openssh.com");
    // An old file set aside by an interrupted send is the file: back first, its mode read after.
    if ((!atomic || !target.attrs) && restore_set_aside(sftp, target.path)) target.attrs = try_lstat(sftp, target.path);
    std::optional<std::uint32_t> permissions;
    if (target.attrs && target.attrs->is_regular()) permissions = *target.attrs->permissions & 07777u;
    try {
        try {
            write_whole(sftp, temp, source, permissions, path);
        } catch (const Failure& e) {
            // The server says a file where a folder is expected as a missing file.
            if (!is_status(e, "No such file")) throw;
            std::optional<SftpAttrs> dir;
            try {
                dir = sftp.stat(folder_of(target.path));
            } catch (const Failure&) {
            }
            if (dir && dir->permissions && !dir->is_dir()) throw Failure(path + ": " + errno_text(ENOTDIR));
            throw;
        }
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

void remote_remove_file(SftpClient& sftp, const std::string& path, const std::string& server_folder) {
    if (server_folder != "/") {
        // The entry itself is removed, a link as a link; its folder must lie in the server folder.
        const std::string folder = real_server_folder(sftp, server_folder);
        const std::string name = file_name(path);
        std::string real = name.empty() || name == "." || name == ".." ? sftp.realpath(path) : resolved_place(sftp, path);
        if (folder.empty() || !lies_within(real, folder) || real == folder) throw Failure(outside_text(path, server_folder));
    }
    sftp.remove(path);
}

void remote_create_parents(SftpClient& sftp, const std::string& path, const std::string& server_folder) {
    std::optional<std::string> folder;
    // The server folder and the folders above it are the profile's own: made as they are named.
    auto profile_own = [&](const std::string& prefix) {
        return server_folder == "/" || lies_within(server_folder, prefix);
    };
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
                std::string place = prefix;
                if (!profile_own(prefix)) {
                    // Made only where its folder, resolved on the server, lies in the server folder.
                    if (!folder) folder = real_server_folder(sftp, server_folder);
                    try {
                        place = resolved_place(sftp, prefix);
                    } catch (const Failure&) {
                        place.clear();
                    }
                    if (folder->empty() || place.empty() || !lies_within(place, *folder))
                        throw Failure(outside_text(path, server_folder));
                }
                try {
                    sftp.mkdir(place);
                } catch (const Failure&) {
                }
            }
        }
        end = path.find('/', end + 1);
    }
}

}  // namespace gx
