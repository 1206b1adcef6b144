#pragma once
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace gx {

// The whole file as bytes; Failure("<system text>") when it cannot be opened or read, and
// Failure when it holds more than `max_bytes`.
std::string read_whole_file(const std::filesystem::path& path,
                            std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// The same, with nothing for any failure.
std::optional<std::string> try_read_whole_file(const std::filesystem::path& path,
                                               std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// "the file is larger than N bytes"
std::string file_too_large(std::size_t max_bytes);

}  // namespace gx
