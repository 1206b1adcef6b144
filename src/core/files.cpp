#include "core/files.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>

#include "core/failure.hpp"
#include "core/text.hpp"

namespace gx {

std::string file_too_large(std::size_t max_bytes) {
    return "the file is larger than " + std::to_string(max_bytes) + " bytes";
}

namespace {

// Large buffers are filled once and read once: huge pages save most of their page faults.
void advise_huge_pages(char* data, std::size_t size) {
    constexpr std::uintptr_t huge = 2u << 20;
    if (size < 2 * huge) return;
    auto begin = reinterpret_cast<std::uintptr_t>(data);
    std::uintptr_t first = (begin + huge - 1) & ~(huge - 1);
    std::uintptr_t last = (begin + size) & ~(huge - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// Reads fd to its end into out, which holds room for what is expected plus one byte (to see the
// file grow); it grows to at most one byte past max_bytes. A file past max_bytes fails with too_large.
template <class Bytes>
void read_to_end(int fd, Bytes& out, std::size_t max_bytes, const std::string& too_large) {
    const std::size_t room = max_bytes == std::numeric_limits<std::size_t>::max() ? max_bytes : max_bytes + 1;
    advise_huge_pages(reinterpret_cast<char*>(out.data()), out.size());
    std::size_t have = 0;
    while (true) {
        if (have == out.size()) {
            if (out.size() > max_bytes) throw Failure(too_large);
            out.resize(std::min(std::max<std::size_t>(out.size() * 2, 65536), room));
        }
        ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + have, out.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Failure(errno_text(errno));
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > max_bytes) throw Failure(too_large);
    out.resize(have);
}

}  // namespace

std::string read_whole_file(const std::filesystem::path& path, std::size_t max_bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Failure(errno_text(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    return read_whole_fd(fd, max_bytes);
}

std::string read_whole_fd(int fd, std::size_t max_bytes) {
    // Read straight into the answer, sized from the file (one byte more to see it grow).
    std::size_t expected = 0;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        if (static_cast<std::uint64_t>(st.st_size) > max_bytes) throw Failure(file_too_large(max_bytes));
        expected = static_cast<std::size_t>(st.st_size);
    }
    std::string out(expected + 1, '\0');
    read_to_end(fd, out, max_bytes, file_too_large(max_bytes));
    return out;
}

// Stats before opening, so that a FIFO or a device is never opened; opened without blocking and
// looked at again, in case the name was replaced in between.
int open_regular_file(const std::filesystem::path& path, std::uint64_t max_bytes, std::uint64_t& size) {
    auto check = [&](const struct stat& st) {
        if (S_ISDIR(st.st_mode)) throw Failure(errno_text(EISDIR));
        if (!S_ISREG(st.st_mode)) throw Failure(kNotARegularFile);
        if (static_cast<std::uint64_t>(st.st_size) > max_bytes) throw Failure(kReadFileTooLarge);
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw Failure(errno_text(errno));
    check(st);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw Failure(errno_text(errno));
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        throw Failure(errno_text(err));
    }
    try {
        check(st);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = static_cast<std::uint64_t>(st.st_size);
    return fd;
}

namespace {

template <class Bytes>
Bytes read_regular(const std::filesystem::path& path) {
    std::uint64_t size = 0;
    int fd = open_regular_file(path, kMaxReadFileBytes, size);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    Bytes out;
    out.resize(static_cast<std::size_t>(size) + 1);
    read_to_end(fd, out, static_cast<std::size_t>(kMaxReadFileBytes), kReadFileTooLarge);
    return out;
}

}  // namespace

std::string read_regular_file(const std::filesystem::path& path) { return read_regular<std::string>(path); }

std::vector<std::uint8_t> read_regular_file_bytes(const std::filesystem::path& path) {
    return read_regular<std::vector<std::uint8_t>>(path);
}

std::optional<std::string> try_read_whole_file(const std::filesystem::path& path, std::size_t max_bytes) {
    try {
        return read_whole_file(path, max_bytes);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

}  // namespace gx
