#pragma once
#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace gx {

// An owned file descriptor, closed when destroyed.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd();
    Fd(Fd&& other) noexcept : fd_(other.release()) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Where a walk below a folder stopped: the system's error and the index of the component it
// failed on.
struct WalkError {
    int err = 0;
    std::size_t at = 0;
};

// Opens the folder `name` of the open folder `dir` without following a link: -1 with ELOOP for a
// link, ENOTDIR for anything else that is no folder.
int open_folder_at(int dir, const char* name);

// Calls `each` with the open folder and every name it lists but "." and "..", in the order the
// file system lists them; takes `dir` over. Throws Failure with the system's text.
void for_each_name(Fd dir, const std::function<void(int dir, const std::string& name)>& each);

// The folder `parts` names below the open folder `dir`, reached one component at a time and never
// through a symbolic link: a link on the way fails with ELOOP, a file with ENOTDIR. With `create`,
// missing folders are made (0777 under the umask). No parts: a new descriptor of `dir` itself.
// An empty Fd on failure, with `error` filled in.
Fd open_folder_below(int dir, std::span<const std::string> parts, bool create, WalkError& error);

// The file `parts` names below `dir`, opened with `flags` (O_NOFOLLOW and O_CLOEXEC added), its
// folders walked as above. An empty Fd on failure, with `error` filled in.
Fd open_file_below(int dir, std::span<const std::string> parts, int flags, WalkError& error);

}  // namespace gx
