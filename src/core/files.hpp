#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace gx {

// The whole file as bytes; Failure("<system text>") when it cannot be opened or read, and
// Failure when it holds more than `max_bytes`.
std::string read_whole_file(const std::filesystem::path& path,
                            std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// The same from an open descriptor, read from where it stands to its end.
std::string read_whole_fd(int fd, std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// The same, with nothing for any failure.
std::optional<std::string> try_read_whole_file(const std::filesystem::path& path,
                                               std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// "the file is larger than N bytes"
std::string file_too_large(std::size_t max_bytes);

// The largest file read whole for the interface (a server's file, a structure), and the refusals of
// a file past it and of what is no file to read.
inline constexpr std::uint64_t kMaxReadFileBytes = 256ull << 20;
inline constexpr const char* kReadFileTooLarge = "Plik jest za duży (ponad 256 MB).";
inline constexpr const char* kNotARegularFile =
    "To nie jest zwykły plik (potok, gniazdo albo urządzenie) - nic nie odczytano.";

// The whole of a regular file, looked at before a byte is read: a FIFO, socket or device is refused
// at once (kNotARegularFile, never opened for reading), a folder with the system's text, a file
// larger than kMaxReadFileBytes (also one that grows past it as it is read) with kReadFileTooLarge.
// Other failures: Failure("<system text>").
std::string read_regular_file(const std::filesystem::path& path);
// The checks of read_regular_file with another cap; answers the open descriptor (the caller closes
// it) and the file's size.
int open_regular_file(const std::filesystem::path& path, std::uint64_t max_bytes, std::uint64_t& size);
std::vector<std::uint8_t> read_regular_file_bytes(const std::filesystem::path& path);

}  // namespace gx
