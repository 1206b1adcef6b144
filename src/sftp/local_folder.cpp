/*
 * Reads, writes, copies, deletes and lists files of a local server folder, checking that paths and
 * the links on them stay inside it. The operations go through land(), which tests the text, walks
 * the path one component at a time over open folder descriptors and returns a Landing: the holding
 * folder, still open, and the last name. The caller then acts on that descriptor and name, not on
 * the path text, so a folder renamed meanwhile does not redirect it. Reads go on through
 * open_for_reading(), writes through a ByteSource into a FileReplacement that is committed at the
 * end.
 */
#include "sftp/local_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <cstring>
#include <cstdlib>
#include <deque>
#include <set>
#include <limits>
#include <optional>
#include <system_error>

#include "core/atomic_file.hpp"
#include "core/dir_fd.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/text.hpp"

namespace gx {

namespace fs = std::filesystem;

namespace {


[[noreturn]] void fail_path(const std::string& path, int err) { throw Failure(path + ": " + errno_text(err)); }

[[noreturn]] void outside(const std::string& path, const std::string& folder) { throw Failure(outside_text(path, folder)); }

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

// "C:\srv\" becomes "C:/srv"; a lone "/" becomes empty, which check_text() refuses as a server
// folder.
std::string to_forward_slashes(const std::string& text) {
    std::string out = text;
    std::replace(out.begin(), out.end(), '\\', '/');
    while (!out.empty() && out.back() == '/') out.pop_back();
    return out;
}

namespace {

// The textual test: no "..", no "\", the path the folder or below it.
void check_text(const std::string& folder, const std::string& path) {
    // Tested before to_forward_slashes(), which would turn the character into a separator and so
    // name another file.
    if (path.find('\\') != std::string::npos)
        throw Failure("Path '" + path + "' may not contain '\\': it is not a folder separator here.");
    std::size_t start = 0;
    // The <= lets the piece after the last slash be tested too: in "a/.." it starts at 2 and ends
    // at 4. Names that merely contain two dots, such as "a..b", pass.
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
    // The slash after the prefix matters: with the folder "/srv/mc", "/srv/mc/a" passes and
    // "/srv/mc2" does not.
    if (!(p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/')))
        outside(path, folder);
}

std::vector<std::string> components(std::string_view text) { return path_pieces(text); }

// What a walk is to end on.
enum class Want {
    Check,   // nothing: links checked up to the first missing component
    File,    // a file, the last link followed
    Folder,  // a folder, opened
    Entry,   // the last component itself, not followed
};

struct Landing {
    Fd dir;            // the open folder holding the last component, or the folder itself
    std::string name;  // the last component's name in `dir`; empty: `dir` itself
    bool exists = false;
    struct stat st {};
};

struct Step {
    std::string name;
    const std::string* link = nullptr;  // the text of the link this component came from
};

std::string read_link_at(int dir, const std::string& name, const std::string& path) {
    std::string text(256, '\0');
    while (true) {
        ssize_t n = ::readlinkat(dir, name.c_str(), text.data(), text.size());
        if (n < 0) fail_path(path, errno);
        // readlinkat cuts a long text without an error, so a full buffer may hold only a part: 256
        // is doubled to 512 and read again.
        if (static_cast<std::size_t>(n) < text.size()) {
            text.resize(static_cast<std::size_t>(n));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// Whether `parts` begins with `prefix`; the rest is left in `parts`.
bool strip_prefix(std::vector<std::string>& parts, const std::vector<std::string>& prefix) {
    if (parts.size() < prefix.size() || !std::equal(prefix.begin(), prefix.end(), parts.begin())) return false;
    parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(prefix.size()));
    return true;
}

// Walks `path` from the opened server folder, reading every link on it and following it only
// inside the folder. Missing folders on the way are made with `create`.
Landing land(const std::string& folder, const std::string& path, Want want, bool create = false) {
    check_text(folder, path);
    const std::string f = to_forward_slashes(folder);
    const std::string p = to_forward_slashes(path);
    Fd root(::open(f.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root) fail_path(path, errno);
    // An absolute link's text leads inside when it begins with the folder, as written or resolved.
    const std::vector<std::string> written = components(f);
    std::vector<std::string> resolved;
    if (char* real = ::realpath(f.c_str(), nullptr)) {
        resolved = components(real);
        std::free(real);
    }

    std::deque<Step> todo;
    // Only the part below the folder is walked: "/srv/mc/a/b" gives the steps a and b.
    for (std::string& part : components(std::string_view(p).substr(f.size()))) todo.push_back({std::move(part)});
    std::vector<Fd> dirs;
    dirs.push_back(std::move(root));
    // A deque, because push_back must not move the strings that Step::link points to.
    std::deque<std::string> texts;  // the link texts the steps point into
    std::set<std::pair<dev_t, ino_t>> seen;
    int links = 0, rewalks = 0;
    bool last_from_link = false;
    auto same_again = [&](Step step) {
        // The component changed between two looks at it: look again, a bounded number of times.
        if (++rewalks > 1000) fail_path(path, EAGAIN);
        todo.push_front(std::move(step));
    };
    while (!todo.empty()) {
        Step step = std::move(todo.front());
        todo.pop_front();
        const bool last = todo.empty();
        if (last) last_from_link = step.link != nullptr;
        if (step.name == "..") {
            // A ".." can only stem from a link's text, as check_text() refuses it in the path; at
            // the server folder it would climb out.
            if (dirs.size() == 1) outside(path, folder);
            dirs.pop_back();
            continue;
        }
        const int at = dirs.back().get();
        struct stat st {};
        if (::fstatat(at, step.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            const int err = errno;
            if (err != ENOENT) fail_path(path, err);
            if (want == Want::Check) return {};
            // Comes before the cases that create something, so a write through a dangling link
            // makes neither its target nor the folders towards it.
            if (step.link) throw Failure(dangling_link_text(path, *step.link));
            if (last) {
                // A duplicate, because `dirs` closes its own descriptors when the walk returns.
                Fd dir(::fcntl(at, F_DUPFD_CLOEXEC, 0));
                if (!dir) fail_path(path, errno);
                return {std::move(dir), step.name, false, {}};
            }
            if (!create) fail_path(path, ENOENT);
            // Only folders above the last component get here. EEXIST means that something else
            // made it first; either way the step is looked at again, since the name may now be a
            // link.
            if (::mkdirat(at, step.name.c_str(), 0777) != 0 && errno != EEXIST)
                fail_path(fs::path(path).parent_path().string(), errno);
            same_again(std::move(step));
            continue;
        }
        // For Want::Entry the last link stays unfollowed, so that deleting removes the link and
        // not what it points to.
        if (S_ISLNK(st.st_mode) && !(last && want == Want::Entry)) {
            // Device and inode identify a link; meeting one twice in a walk counts as a loop.
            if (!seen.insert({st.st_dev, st.st_ino}).second) throw Failure(link_loop_text(path));
            if (++links > kMaxLinksOnPath) throw Failure(too_many_links_text(path));
            texts.push_back(read_link_at(at, step.name, path));
            const std::string& text = texts.back();
            std::vector<std::string> parts = components(text);
            if (!text.empty() && text[0] == '/') {
                // With the folder "/srv/mc", the text "/srv/mc/a" leaves a, walked from the server
                // folder again; "/etc/a" matches neither form and is refused.
                if (!strip_prefix(parts, resolved) && !strip_prefix(parts, written)) outside(path, folder);
                dirs.resize(1);
            }
            // Pushed back to front to keep the order: for the text "a/b" with c still waiting, b
            // and then a go in, giving a, b, c.
            for (auto it = parts.rbegin(); it != parts.rend(); ++it) todo.push_front({*it, &text});
            // A link to the server folder itself leaves no steps, so the walk ends here and the
            // error wording must still know of the link.
            if (parts.empty() && last) last_from_link = true;
            continue;
        }
        if (last && !(want == Want::Folder && S_ISDIR(st.st_mode))) {
            if (want == Want::Folder) fail_path(path, ENOTDIR);
            if (want == Want::File && S_ISDIR(st.st_mode))
                throw Failure(last_from_link ? link_to_folder_text(path) : path + ": " + errno_text(EISDIR));
            Fd dir(::fcntl(at, F_DUPFD_CLOEXEC, 0));
            if (!dir) fail_path(path, errno);
            return {std::move(dir), step.name, true, st};
        }
        if (!S_ISDIR(st.st_mode)) {
            if (want == Want::Check) return {};
            fail_path(path, ENOTDIR);
        }
        Fd next(open_folder_at(at, step.name.c_str()));
        if (!next) {
            // The component was a folder when looked at; these codes mean that it has since become
            // a link or another kind, or is gone.
            if (errno != ELOOP && errno != ENOTDIR && errno != ENOENT) fail_path(path, errno);
            same_again(std::move(step));
            continue;
        }
        dirs.push_back(std::move(next));
    }
    // The path ends on a folder: the server folder itself, or where its last link or ".." led.
    if (want == Want::File) throw Failure(last_from_link ? link_to_folder_text(path) : path + ": " + errno_text(EISDIR));
    Landing here{std::move(dirs.back()), {}, true, {}};
    if (::fstat(here.dir.get(), &here.st) != 0) fail_path(path, errno);
    // Refuses to treat the folder reached as an entry, so local_remove_file() cannot remove the
    // server folder.
    if (want == Want::Entry) fail_path(path, EISDIR);
    return here;
}

}  // namespace

std::string outside_text(const std::string& path, const std::string& folder) {
    return "Path '" + path + "' is outside the server folder '" + folder + "'.";
}
std::string link_loop_text(const std::string& path) {
    return path + ": dowiązania na tej ścieżce prowadzą w kółko (pętla)";
}
std::string too_many_links_text(const std::string& path) {
    return path + ": na tej ścieżce jest ponad " + std::to_string(kMaxLinksOnPath) + " dowiązań po kolei";
}
std::string link_to_folder_text(const std::string& path) {
    return path + ": to dowiązanie do folderu, a potrzebny jest plik";
}
std::string dangling_link_text(const std::string& path, const std::string& link_text) {
    return path + ": dowiązanie prowadzi do '" + link_text + "', którego nie ma";
}

std::string resolve_in_server_folder(const std::string& folder, const std::string& path) {
    // Only the check matters: the Landing is dropped and the path comes back unchanged, links
    // unresolved.
    land(folder, path, Want::Check);
    return path;
}

namespace {

// The regular file `path` names, opened for reading (never a FIFO or device: those are refused
// before they are opened).
Fd open_for_reading(const std::string& folder, const std::string& path, std::uint64_t max_bytes, std::uint64_t& size) {
    Landing at = land(folder, path, Want::File);
    if (!at.exists) fail_path(path, ENOENT);
    auto check = [&](const struct stat& st) {
        if (S_ISDIR(st.st_mode)) fail_path(path, EISDIR);
        if (!S_ISREG(st.st_mode)) throw Failure(kNotARegularFile);
        if (static_cast<std::uint64_t>(st.st_size) > max_bytes) throw Failure(kReadFileTooLarge);
    };
    check(at.st);
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the name meanwhile; it is cleared
    // once the file is known to be regular. O_NOFOLLOW refuses a link put there after the walk.
    Fd fd(::openat(at.dir.get(), at.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) fail_path(path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) fail_path(path, errno);
    // Run again on the open descriptor, because the name may have passed to another file since the
    // walk looked at it.
    check(st);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    size = static_cast<std::uint64_t>(st.st_size);
    return fd;
}

template <class Bytes>
Bytes read_in_folder(const std::string& folder, const std::string& path) {
    std::uint64_t size = 0;
    Fd fd = open_for_reading(folder, path, kMaxReadFileBytes, size);
    Bytes data;
    data.resize(static_cast<std::size_t>(size));
    std::size_t have = 0;
    while (true) {
        if (have == data.size()) {
            // The file may have grown since it was looked at.
            if (data.size() >= kMaxReadFileBytes + 1) throw Failure(kReadFileTooLarge);
            // A full buffer must grow even at the true end, since only a read of 0 proves it: 10
            // bytes go to 4096, 5000 to 10000. The one byte past the limit lets an oversized file
            // show itself.
            data.resize(std::min<std::size_t>(std::max<std::size_t>(data.size() * 2, 4096), kMaxReadFileBytes + 1));
        }
        ssize_t n = ::read(fd.get(), data.data() + have, data.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail_path(path, errno);
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > kMaxReadFileBytes) throw Failure(kReadFileTooLarge);
    data.resize(have);
    return data;
}

}  // namespace

std::vector<std::uint8_t> local_read_bytes(const std::string& folder, const std::string& path) {
    return read_in_folder<std::vector<std::uint8_t>>(folder, path);
}

std::string local_read_text(const std::string& folder, const std::string& path) {
    std::string text = read_in_folder<std::string>(folder, path);
    if (!valid_utf8(text)) throw Failure(path + ": stream did not contain valid UTF-8");
    return text;
}

void local_copy_to(const std::string& folder, const std::string& path, const fs::path& local) {
    std::uint64_t size = 0;
    Fd in = open_for_reading(folder, path, std::numeric_limits<std::uint64_t>::max(), size);
    const int fd = in.get();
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
    // Reached only after a read of 0, so a failed read does not commit a partial copy.
    out.commit(offset);
}

ByteSource bytes_source(std::span<const std::uint8_t> bytes) {
    // The lambda keeps its own position: 10 bytes asked for by fours come as 4, 4, 2 and then 0.
    // It holds a span, so the bytes must outlive the source.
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
    // Missing parent folders are made. A link as the last component is followed, so its target
    // gets replaced and the link stays.
    Landing at = land(folder, path, Want::File, true);
    // The sweep reaches the opened folder itself, not whatever its path names by now.
    remove_stale_temporaries_unlocked(fs::path("/proc/self/fd/" + std::to_string(at.dir.get())) / at.name);
    // The file system's failures name the path; the source's come as they are.
    auto named = [&](auto&& step) {
        try {
            step();
        } catch (const Failure& e) {
            throw Failure(path + ": " + e.what());
        }
    };
    std::optional<FileReplacement> out;
    named([&] { out.emplace(at.dir.get(), at.name); });
    std::vector<std::uint8_t> buffer(1u << 20);
    std::uint64_t offset = 0;
    while (true) {
        std::size_t n = source(buffer);
        named([&] { out->write_at(offset, {buffer.data(), n}); });
        offset += n;
        // A partly filled buffer marks the end, so a source must fill it while data remains. For
        // exactly 1 MiB the second call gives 0 and ends the loop.
        if (n < buffer.size()) break;
    }
    named([&] { out->commit(offset, true); });
}

void local_remove_file(const std::string& folder, const std::string& path) {
    Landing at = land(folder, path, Want::Entry);
    if (!at.exists) fail_path(path, ENOENT);
    if (S_ISDIR(at.st.st_mode)) fail_path(path, EISDIR);
    if (::unlinkat(at.dir.get(), at.name.c_str(), 0) != 0) fail_path(path, errno);
}

std::vector<RemoteEntry> local_list_dir(const std::string& folder, const std::string& path) {
    Landing at = land(folder, path, Want::Folder);
    if (!at.exists) fail_path(path, ENOENT);
    std::vector<RemoteEntry> entries;
    // Avoids a doubled slash: "/srv/mc/" and "/srv/mc" both give "/srv/mc/a".
    const bool joined = !path.empty() && (path.back() == '/' || path.back() == '\\');
    for_each_name(std::move(at.dir), [&](int dir, const std::string& raw) {
        RemoteEntry e;
        // The name shown may have had invalid bytes replaced, so the stat below uses the raw one.
        e.name = utf8_lossy(raw);
        e.path = path + (joined ? "" : "/") + e.name;
        struct stat st {};
        if (::fstatat(dir, raw.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) throw Failure(errno_text(errno));
        // Links are described as themselves: a link to a folder is no folder here, and its size is
        // that of its text.
        e.is_dir = S_ISDIR(st.st_mode);
        e.size = e.is_dir ? 0 : static_cast<std::uint64_t>(st.st_size);
        entries.push_back(std::move(e));
    });
    sort_entries(entries);
    return entries;
}

}  // namespace gx
