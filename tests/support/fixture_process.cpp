/*
 * Runs a test fixture as a child process and waits until it announces its port. The constructor
 * spawns the child in its own process group and starts a thread that splits its standard output
 * into lines: those before the PORT line serve error messages, those after it go to lines and
 * wait_line. A mutex guards the port, the lines and the end-of-output flag, and a condition
 * variable wakes waiters when they change. stop ends the group, reaps the child, then joins the
 * thread before closing the pipe; the destructor calls it as well.
 */
#include "test_support/fixture_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

extern char** environ;

namespace test_support {
namespace {

constexpr auto kTermGrace = std::chrono::seconds(3);

// "PORT <n>" -> n, or 0 when the line is something else.
int parse_port_line(const std::string& line) {
    static constexpr std::string_view prefix = "PORT ";
    if (line.size() <= prefix.size() || line.compare(0, prefix.size(), prefix) != 0) return 0;
    int port = 0;
    const char* first = line.data() + prefix.size();
    const char* last = line.data() + line.size();
    // from_chars reports overflow through ec, and end must reach the end of the line, so "PORT
    // 4242 x" and "PORT 70000" both give 0.
    auto [end, ec] = std::from_chars(first, last, port);
    if (ec != std::errc() || end != last || port <= 0 || port > 65535) return 0;
    return port;
}

std::string describe_status(int status) {
    if (WIFEXITED(status)) return "exited with code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "was killed by signal " + std::to_string(WTERMSIG(status));
    return "ended with wait status " + std::to_string(status);
}

// True once `pid` has ended; it stays a zombie (not reaped), so its id and
// process group id cannot be reused yet.
bool has_ended(pid_t pid) {
    // info starts zeroed, so with WNOHANG its si_pid stays 0 while the child still runs.
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        if (errno != EINTR) return true;  // nothing left to wait for
    }
    return info.si_pid == pid;
}

}  // namespace

FixtureProcess::FixtureProcess(std::vector<std::string> argv, std::chrono::milliseconds startup_limit)
    : argv_(std::move(argv)) {
    if (argv_.empty()) throw FixtureError("FixtureProcess: empty argv");

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw FixtureError("FixtureProcess: pipe failed: " + std::string(std::strerror(errno)));
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Group 0 makes the child leader of a new group whose id is its pid, which lets stop signal
    // the whole group through -pid_.
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none;
    sigemptyset(&none);
    // Signals that the test program blocks or ignores would otherwise be inherited, and a blocked
    // SIGTERM would cost the full grace period.
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);

    std::vector<char*> args;
    for (auto& a : argv_) args.push_back(a.data());
    args.push_back(nullptr);

    int rc = posix_spawnp(&pid_, argv_[0].c_str(), &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent must give up its write end, or the reader would not see end of file when the
    // child exits.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        pid_ = -1;
        throw FixtureError("cannot start fixture `" + describe() + "`: " + std::strerror(rc));
    }
    out_fd_ = fds[0];
    reader_ = std::thread(&FixtureProcess::read_loop, this);

    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, startup_limit, [this] { return port_ != 0 || eof_; });
    if (port_ != 0) return;

    const bool ended = eof_;
    std::string output;
    for (const auto& line : before_port_) output += "\n  | " + line;
    // stop locks the same mutex and joins the reader, which also needs it, so the lock must go
    // first.
    lock.unlock();
    // The destructor does not run when a constructor throws, so the child and thread are cleaned
    // up here. A child that already exited keeps its own status, as SIGTERM does nothing to a
    // zombie.
    const int status = stop();

    std::string message = "fixture `" + describe() + "` ";
    if (ended) {
        message += "closed its output without printing \"PORT <n>\"; it " + describe_status(status);
    } else {
        message += "printed no \"PORT <n>\" line within " + std::to_string(startup_limit.count()) + " ms";
    }
    message += output.empty() ? " (no output)" : "; its output:" + output;
    throw FixtureError(message);
}

FixtureProcess::~FixtureProcess() { stop(); }

std::vector<std::string> FixtureProcess::lines() const {
    std::lock_guard lock(mutex_);
    return after_port_;
}

std::string FixtureProcess::wait_line(std::size_t index, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return after_port_.size() > index || eof_; });
    if (after_port_.size() > index) return after_port_[index];
    throw FixtureError("fixture `" + describe() + "` " +
                       (eof_ ? "ended" : "printed nothing more for " + std::to_string(limit.count()) + " ms") +
                       " before line " + std::to_string(index + 1) + " after its PORT line");
}

int FixtureProcess::stop() {
    // Later calls, such as the destructor after an explicit stop, must not signal a pid that has
    // been reaped and may be reused.
    if (stopped_) return status_;
    stopped_ = true;

    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + kTermGrace;
        while (!has_ended(pid_) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Whatever is left of its group (the fixture itself when it ignored
        // SIGTERM, or children it did not stop) is killed before the fixture
        // is reaped, while the group id is still its own.
        kill(-pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        status_ = status;
    }

    {
        std::lock_guard lock(mutex_);
        // End of file may not come if a process outside the group still holds the pipe, so the
        // reader gets a flag that it checks between polls.
        stop_reading_ = true;
    }
    if (reader_.joinable()) reader_.join();
    if (out_fd_ >= 0) {
        close(out_fd_);
        out_fd_ = -1;
    }
    return status_;
}

void FixtureProcess::read_loop() {
    std::string pending;
    char chunk[4096];
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_reading_) break;
        }
        pollfd pfd{out_fd_, POLLIN, 0};
        const int ready = poll(&pfd, 1, 100);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        const ssize_t n = read(out_fd_, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        pending.append(chunk, static_cast<std::size_t>(n));

        std::size_t newline;
        while ((newline = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::lock_guard lock(mutex_);
            // port_ stays 0 until a valid PORT line arrives. That line is stored in neither list,
            // and later ones count as normal output.
            if (port_ == 0) {
                port_ = parse_port_line(line);
                if (port_ == 0) before_port_.push_back(std::move(line));
            } else {
                after_port_.push_back(std::move(line));
            }
            changed_.notify_all();
        }
    }
    std::lock_guard lock(mutex_);
    // Text without a final newline is kept as a line but not tried as a port.
    if (!pending.empty()) (port_ == 0 ? before_port_ : after_port_).push_back(pending);
    eof_ = true;
    changed_.notify_all();
}

std::string FixtureProcess::describe() const {
    std::string text;
    for (const auto& a : argv_) {
        if (!text.empty()) text += ' ';
        text += a;
    }
    return text;
}

}  // namespace test_support
