#include "core/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/failure.hpp"
#include "core/text.hpp"

namespace gx {

std::string file_too_large(std::size_t max_bytes) {
    return "the file is larger than " + std::to_string(max_bytes) + " bytes";
}

std::string read_whole_file(const std::filesystem::path& path, std::size_t max_bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Failure(errno_text(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::string out;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        if (static_cast<std::uint64_t>(st.st_size) > max_bytes) throw Failure(file_too_large(max_bytes));
        out.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Failure(errno_text(errno));
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > max_bytes) throw Failure(file_too_large(max_bytes));
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

std::optional<std::string> try_read_whole_file(const std::filesystem::path& path, std::size_t max_bytes) {
    try {
        return read_whole_file(path, max_bytes);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

}  // namespace gx
