#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace gx {

// Replaces the file's whole content: the bytes go to a new file in the same folder,
// which is flushed to disk and then renamed over the old one, so a reader sees
// either the old content or the new, never a part. Throws Failure with the
// system's text; on failure the old file is left as it was.
// `durable` false skips the flushes: still never a part under the name, but a crash may lose the
// new content (for caches that a marker file vouches for).
void replace_file_atomically(const std::filesystem::path& path, std::string_view content, bool durable = true);

// Removes the temporaries that replace_file_atomically left beside `path` when a process died
// mid-write. Call it only while holding the lock that every writer of `path` takes.
void remove_stale_temporaries(const std::filesystem::path& path);

// Whether `name` is what mkstemp or mkdtemp make of "<prefix>XXXXXX".
bool is_temporary_name(std::string_view name, std::string_view prefix);

// Removes the temporaries that replace_file_atomically left beside `path`, for a file whose
// writers take no lock: only those older than this program's run and locked by no live writer.
void remove_stale_temporaries_unlocked(const std::filesystem::path& path);

// Creates "<template without XXXXXX><six letters or digits>" (O_EXCL, `mode` under the umask),
// locked as a live temporary; fills in `path_template` and answers the open descriptor.
// Throws Failure with the system's text.
int create_temporary(std::string& path_template, unsigned mode);

// When this program started.
std::chrono::system_clock::time_point run_started();

// Removes the entries of `dir` (files, or with `folders` folders with their content) that `ours`
// names, last changed before `before` and locked by no live writer: every temporary this program
// makes is locked while it is written. For writers that take no store lock. Failures are ignored.
void remove_stale_entries(const std::filesystem::path& dir, const std::function<bool(std::string_view)>& ours,
                          bool folders, std::chrono::system_clock::time_point before = run_started());

// An exclusive advisory lock (flock) on a lock file, held until destruction. It excludes other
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
// to a new file beside it (mode of the file it replaces, else 0644 under the umask), and the
// rename happens in commit(). Destroyed uncommitted, the new file is removed and `path` stays
// as it was. A symbolic link at `path` is kept: its target is replaced. Throws Failure with the
// system's text.
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes the bytes at the offset of the new file.
    void write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // Cuts or extends the new file to its final size, closes it and renames it over the target.
    void commit(std::uint64_t size);

private:
    std::filesystem::path target_, temp_;
    int fd_ = -1;
};

// Creates or truncates the file and writes the whole content. Throws Failure with the system's text.
void write_file_in_place(const std::filesystem::path& path, std::string_view content);

}  // namespace gx
