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

// Creates or truncates the file and writes the whole content. Throws Failure with the system's text.
void write_file_in_place(const std::filesystem::path& path, std::string_view content);

}  // namespace gx
