#pragma once
#include <filesystem>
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

// Creates or truncates the file and writes the whole content. Throws Failure with the system's text.
void write_file_in_place(const std::filesystem::path& path, std::string_view content);

}  // namespace gx
