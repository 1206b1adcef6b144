/*
 * Gives the callers of ServerFiles one way to reach a server's files, whether they lie in a folder
 * of this computer or behind SFTP. open_server_files picks the implementation once, by whether
 * local_server_folder yields a folder for the profile. Both implementations refuse a bad path
 * first and then do their file work inside Runtime::blocking. The SFTP side sends its work through
 * over_sftp, which connects at the first call and keeps that one session for later calls. Uploads
 * pull their bytes from a LocalInput, and downloads push theirs into a FileReplacement that is
 * committed last.
 */
#include "sftp/server_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/runtime.hpp"
#include "core/text.hpp"
#include "profiles/profile_store.hpp"
#include "sftp/remote_files.hpp"
#include "sftp/ssh_session.hpp"

namespace gx {

namespace {

// A std::string can carry a NUL, but a C path ends at it: "a\0b" would reach the system as "a",
// another file than the one asked for.
void check_path(const std::string& path) {
    if (path.find('\0') != std::string::npos) throw Failure("a path or name cannot hold a NUL character");
}

// A local file read from start to end in large pieces.
class LocalInput {
public:
    // Close-on-exec keeps the descriptor out of programs this process starts.
    explicit LocalInput(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0) throw Failure(errno_text(errno));
        struct stat st {};
        // Opening a folder read-only succeeds on Linux, so a folder has to be refused here and not
        // by the open.
        if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
            // The error is taken before close, which may change errno. When fstat fails, st is
            // still all zero, so S_ISDIR is false and errno is used.
            int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
            ::close(fd_);
            // The destructor does not run for an object whose constructor throws, which is why the
            // descriptor is closed by hand above.
            throw Failure(errno_text(err));
        }
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    // The source is left with -1, so the descriptor has one owner and is closed once. upload_from
    // relies on this to carry the open file out of the blocking call.
    LocalInput(LocalInput&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    LocalInput(const LocalInput&) = delete;
    LocalInput& operator=(const LocalInput&) = delete;
    ~LocalInput() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Fills the span unless the file ends first.
    std::size_t fill(std::span<std::uint8_t> into) {
        std::size_t have = 0;
        // One read may return less than asked although more follows. The loop goes on because the
        // SFTP writer takes a span that is not full as the end of the data.
        while (have < into.size()) {
            ssize_t n = ::read(fd_, into.data() + have, into.size() - have);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw Failure(errno_text(errno));
            }
            if (n == 0) break;
            have += static_cast<std::size_t>(n);
        }
        return have;
    }

private:
    int fd_;
};

class LocalServerFiles final : public ServerFiles {
public:
    LocalServerFiles(const ServerProfile& profile, std::string folder, Runtime& runtime)
        : ServerFiles(profile), folder_(std::move(folder)), runtime_(runtime) {
        // The folder is checked once here; the methods then check only the path they are given.
        check_path(folder_);
    }

    std::vector<RemoteEntry> list_dir(const std::string& path) override {
        check_path(path);
        return runtime_.blocking([&] { return local_list_dir(folder_, path); });
    }
    std::vector<std::uint8_t> read_bytes(const std::string& path) override {
        check_path(path);
        return runtime_.blocking([&] { return local_read_bytes(folder_, path); });
    }
    std::string read_text(const std::string& path) override {
        check_path(path);
        return runtime_.blocking([&] { return local_read_text(folder_, path); });
    }
    void write_file(const std::string& path, std::span<const std::uint8_t> bytes, bool) override {
        check_path(path);
        runtime_.blocking([&] { local_write_file(folder_, path, bytes); });
    }
    void remove_file(const std::string& path) override {
        check_path(path);
        runtime_.blocking([&] { local_remove_file(folder_, path); });
    }
    void download_to(const std::string& path, const std::filesystem::path& local) override {
        check_path(path);
        runtime_.blocking([&] { local_copy_to(folder_, path, local); });
    }
    void upload_from(const std::filesystem::path& local, const std::string& path) override {
        check_path(path);
        // The source file is opened before the write starts, so a missing or unreadable source
        // fails with the target untouched.
        runtime_.blocking([&] {
            LocalInput in(local);
            local_write_stream(folder_, path, [&](std::span<std::uint8_t> into) { return in.fill(into); });
        });
    }

private:
    std::string folder_;
    Runtime& runtime_;
};

class SftpServerFiles final : public ServerFiles {
public:
    SftpServerFiles(const ServerProfile& profile, Runtime& runtime)
        : ServerFiles(profile),
          profile_(profile),
          runtime_(runtime),
          server_folder_(remote_server_folder(profile.remote_plugins_path)) {}
    ~SftpServerFiles() override {
        // Closing sends on the connection.
        if (session_) runtime_.blocking([&] { session_.reset(); });
    }

    std::vector<RemoteEntry> list_dir(const std::string& path) override {
        return over_sftp(path, [&](SftpClient& sftp) { return remote_list_dir(sftp, path); });
    }
    std::vector<std::uint8_t> read_bytes(const std::string& path) override {
        return over_sftp(path, [&](SftpClient& sftp) { return remote_read_file(sftp, path); });
    }
    std::string read_text(const std::string& path) override {
        // over_sftp inside read_bytes checks the path, so no check is needed here.
        std::vector<std::uint8_t> bytes = read_bytes(path);
        std::string text(bytes.begin(), bytes.end());
        if (!valid_utf8(text)) throw Failure("stream did not contain valid UTF-8");
        return text;
    }
    void write_file(const std::string& path, std::span<const std::uint8_t> bytes, bool create_parents) override {
        over_sftp(path, [&](SftpClient& sftp) {
            // Parents come first, since the write puts its temporary into the target's folder.
            if (create_parents) remote_create_parents(sftp, path, server_folder_);
            remote_write_file(sftp, path, bytes, server_folder_);
            return 0;
        });
    }
    void remove_file(const std::string& path) override {
        over_sftp(path, [&](SftpClient& sftp) {
            remote_remove_file(sftp, path, server_folder_);
            return 0;
        });
    }
    void download_to(const std::string& path, const std::filesystem::path& local) override {
        over_sftp(path, [&](SftpClient& sftp) {
            // The check must come before the open, which could hang on a FIFO.
            remote_check_readable(sftp, path);
            std::string handle = sftp.open(path, kOpenRead);
            try {
                // Created only after the remote open has succeeded, so a refused remote file never
                // gets as far as the local side.
                FileReplacement out(local);
                // Pieces can arrive out of order after a short read, so each is written at its own
                // offset and not appended.
                std::uint64_t length = sftp.read_into(handle, [&](std::uint64_t offset, std::span<const std::uint8_t> bytes) {
                    out.write_at(offset, bytes);
                });
                sftp.close_nowait(handle);
                // The length is where the reads found the end of the file. Bytes past it may
                // already have been written, so the commit needs to be told it.
                out.commit(length);
            } catch (...) {
                sftp.close_nowait(handle);
                throw;
            }
            return 0;
        });
    }
    void upload_from(const std::filesystem::path& local, const std::string& path) override {
        // over_sftp checks the path too, but only after the local file would have been opened.
        check_path(path);
        LocalInput in = runtime_.blocking([&] { return LocalInput(local); });
        over_sftp(path, [&](SftpClient& sftp) {
            remote_write_stream(sftp, path, [&](std::span<std::uint8_t> into) { return in.fill(into); }, server_folder_);
            return 0;
        });
    }

private:
    // Runs the work with a connected client and returns its result. The path is passed only to be
    // checked; the work captures its own.
    template <class F>
    auto over_sftp(const std::string& path, F&& work) -> decltype(work(std::declval<SftpClient&>())) {
        check_path(path);
        return runtime_.blocking([&] {
            // When connecting throws, session_ stays empty and the next call tries again.
            if (!session_) session_ = connect_sftp(profile_);
            return work(session_->sftp());
        });
    }

    // A copy, because the connection is made at the first call, when the caller's profile may be
    // gone.
    ServerProfile profile_;
    Runtime& runtime_;
    // Where a link may lead a send: the folder above the plugins folder, as a Local profile's folder.
    std::string server_folder_;
    // Empty until the first call that needs the server.
    std::unique_ptr<SftpSession> session_;
};

// "/srv/plugins//" becomes "/srv/plugins"; a path of slashes alone becomes empty.
std::string without_trailing_slashes(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

ServerFiles::ServerFiles(const ServerProfile& profile)
    : plugins_folder_(without_trailing_slashes(profile.remote_plugins_path)) {}

std::unique_ptr<ServerFiles> open_server_files(const ServerProfile& profile, Runtime& runtime) {
    if (auto folder = local_server_folder(profile)) return std::make_unique<LocalServerFiles>(profile, *folder, runtime);
    return std::make_unique<SftpServerFiles>(profile, runtime);
}

std::unique_ptr<ServerFiles> open_server_files(const std::string& profile_id, Runtime& runtime) {
    // The found profile need only live through this call: the SFTP object keeps its own copy.
    return open_server_files(find_profile(profile_id), runtime);
}

}  // namespace gx
