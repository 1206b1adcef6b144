/*
 * Gives tests small helpers to read, write and list files, decode wait statuses and bind Unix
 * sockets.
 */
#include "test_support/files.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <fstream>
#include <sstream>

namespace test_support {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_file(const std::filesystem::path& path, const std::string& text, bool executable) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    if (executable) ::chmod(path.c_str(), 0755);
}

int exit_code(int wait_status) { return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1; }

std::vector<std::string> files_below(const std::filesystem::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        found.push_back(std::filesystem::relative(e.path(), dir).string());
    // Directory iteration has no fixed order, so sorting makes the lists comparable.
    std::sort(found.begin(), found.end());
    return found;
}

int bind_unix_socket(const std::filesystem::path& path) {
    sockaddr_un addr{};
    const std::string text = path.string();
    // The terminating zero needs a byte too: with the 108-byte sun_path of Linux, 107 characters
    // fit and 108 do not.
    if (text.size() >= sizeof addr.sun_path) return -1;
    int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sock < 0) return -1;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, text.c_str(), text.size() + 1);
    if (::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(sock);
        return -1;
    }
    // The socket is bound but not listening, and the caller must close it.
    return sock;
}

}  // namespace test_support
