#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <span>
#include <string_view>

namespace gx {

// Every temporary this program makes is named ".<name>.gantrix-tmp.<six letters or digits>", beside
// the file or folder <name> it is to become, and is locked (flock) for as long as it is written. No
// person or other program names a file so: a sweep takes nothing else.
inline constexpr std::string_view kTemporaryMark = ".gantrix-tmp.";

// "<folder>/.<name>.gantrix-tmp.XXXXXX", the template of a temporary that is to become `path`.
std::string temporary_template(const std::filesystem::path& path);

// ".<name>.gantrix-tmp.XXXXXX", the template of a temporary beside the file <name>.
std::string temporary_name(std::string_view name);

// The <name> of ".<name>.gantrix-tmp.<six letters or digits>"; nothing for any other name.
std::optional<std::string_view> temporary_target(std::string_view name);

// Creates the file of a template from temporary_template (its XXXXXX filled in, O_EXCL, mode 0666
// under the umask, as any program's new file), locked as a live temporary; answers the open
// descriptor. Throws Failure with the system's text.
int create_temporary(std::string& path_template);

// The same with a template naming a file in the open folder `dir_fd`.
int create_temporary_at(int dir_fd, std::string& name_template);

// The same for a folder (mode 0777 under the umask); answers a descriptor of the folder holding its lock.
int create_temporary_folder(std::string& path_template);

// Replaces the file's whole content: the bytes go to a new file in the same folder,
// which is flushed to disk and then renamed over the old one, so a reader sees
// either the old content or the new, never a part. A replaced file keeps its mode, a new one
// gets 0666 under the umask. Throws Failure with the system's text; on failure the old file is
// left as it was.
// `durable` false skips the flushes: still never a part under the name, but a crash may lose the
// new content (for caches that a marker file vouches for).
void replace_file_atomically(const std::filesystem::path& path, std::string_view content, bool durable = true);
// The same for the file `name` of the open folder `dir_fd`: the temporary, the mode and the rename
// all stay in that folder, whatever its path has become meanwhile.
void replace_file_atomically_at(int dir_fd, const std::string& name, std::string_view content, bool durable = true);

// Removes the temporaries of `path` that dead writers left beside it (held by no live writer).
// Call it only while holding the lock that every writer of `path` takes.
void remove_stale_temporaries(const std::filesystem::path& path);

// Removes the temporaries of `path` that dead writers left beside it, for a file whose writers take
// no lock: only those older than this program's run and held by no live writer.
void remove_stale_temporaries_unlocked(const std::filesystem::path& path);

// When this program started.
std::chrono::system_clock::time_point run_started();

// Removes the temporaries in `dir` (files, or with `folders` folders with their content) whose
// <name> `ours` takes, last changed before `before` and held by no live writer. For writers that
// take no store lock. Failures are ignored.
void remove_stale_entries(const std::filesystem::path& dir, const std::function<bool(std::string_view)>& ours,
                          bool folders, std::chrono::system_clock::time_point before = run_started());

// An exclusive advisory lock (flock) on a lock file (made 0666 under the umask), held until destruction. It excludes other
// processes and other threads of this one alike. Throws Failure with the system's text.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& lock_file);
    ~FileLock();
    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock& operator=(FileLock&&) = delete;

private:
    int fd_ = -1;
};

// The lock that every read-change-write of a store file takes ("<store>.lock" beside it), across
// threads and processes. Taking it removes what killed writers of the store left behind.
FileLock lock_store_file(const std::filesystem::path& store);

// A file written piece by piece that takes the place of `path` only when committed: the bytes go
// to a temporary beside it (mode of the file it replaces, else 0666 under the umask), and the
// rename happens in commit(). Destroyed uncommitted, the new file is removed and `path` stays
// as it was. A symbolic link at `path` is kept: its target is replaced. Throws Failure with the
// system's text.
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& path);
    // The file `name` of the open folder `dir_fd`, which is not followed if it is a link: the
    // temporary, the mode and the rename all stay in that folder, whatever its path becomes.
    FileReplacement(int dir_fd, const std::string& name);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes the bytes at the offset of the new file.
    void write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // Cuts or extends the new file to its final size, closes it and renames it over the target;
    // `durable` flushes the file and the rename to disk first.
    void commit(std::uint64_t size, bool durable = false);

private:
    std::filesystem::path target_, temp_;
    int fd_ = -1;
    int dir_ = -1;  // the folder of target_ and temp_ (names only), or none: paths
};

// Creates (0666 under the umask) or truncates the file and writes the whole content. Throws Failure with the system's text.
void write_file_in_place(const std::filesystem::path& path, std::string_view content);

}  // namespace gx
