#include "sftp/remote_files.hpp"

#include <algorithm>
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

void write_whole(SftpClient& sftp, const std::string& path, const SftpClient::WriteSource& source,
                 std::optional<std::uint32_t> permissions) {
    std::string handle = sftp.open(path, kOpenWriteCreateTruncate, permissions);
    try {
        sftp.write_from(handle, source);
    } catch (...) {
        sftp.close_nowait(handle);
        throw;
    }
    sftp.close(handle);
}

}  // namespace

std::string temporary_sibling(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return {};
    static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device rd;
    std::string tag(6, '0');
    for (char& c : tag) c = kLetters[rd() % 62];
    return dir + "." + name + std::string(kTemporaryMark) + tag;
}

void remote_write_file(SftpClient& sftp, const std::string& path, std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    remote_write_stream(sftp, path, [&](std::span<std::uint8_t> into) {
        std::size_t n = std::min(into.size(), bytes.size() - at);
        if (n) std::memcpy(into.data(), bytes.data() + at, n);
        at += n;
        return n;
    });
}

void remote_write_stream(SftpClient& sftp, const std::string& path, const SftpClient::WriteSource& source) {
    std::string temp = sftp.has_extension("posix-rename@openssh.com") ? temporary_sibling(path) : std::string();
    if (temp.empty()) {
        write_whole(sftp, path, source, std::nullopt);
        return;
    }
    // Keep the permissions of the file being replaced. A link is written through in
    // place: renaming over it would replace the link itself.
    std::optional<std::uint32_t> permissions;
    bool link = false;
    try {
        SftpAttrs old = sftp.lstat(path);
        link = old.is_link();
        if (old.permissions && (*old.permissions & 0170000u) == 0100000u) permissions = *old.permissions & 07777u;
    } catch (const Failure&) {
    }
    if (link) {
        write_whole(sftp, path, source, std::nullopt);
        return;
    }
    try {
        write_whole(sftp, temp, source, permissions);
        sftp.posix_rename(temp, path);
    } catch (...) {
        try {
            sftp.remove(temp);
        } catch (const Failure&) {
        }
        throw;
    }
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
