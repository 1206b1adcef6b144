/*
 * Starts a child in its own process group with three pipes, then feeds its stdin and drains its
 * stdout and stderr from a single poll loop, so that a full pipe on one stream cannot hold up the
 * others. Once the pipes are finished, a second loop polls for the exit status. Both loops share
 * one deadline, and passing it leads to a SIGKILL for the group and a final wait that reaps the
 * child.
 */
#include "test_support/run_command.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "test_support/fixture_process.hpp"

extern char** environ;

namespace test_support {

// WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first; death by a
// signal gives false.
bool RunResult::exited_ok() const { return !timed_out && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

RunResult run_command(const std::vector<std::string>& argv, const std::string& input,
                      std::chrono::milliseconds limit) {
    if (argv.empty()) throw FixtureError("run_command: empty argv");
    int out[2];
    int err[2];
    int in[2];
    // Close-on-exec keeps the original pipe ends out of the child. If it inherited the write end
    // of its own stdin, it would never see end of input there.
    if (pipe2(out, O_CLOEXEC) != 0) throw FixtureError("run_command: pipe failed");
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        throw FixtureError("run_command: pipe failed");
    }
    if (pipe2(in, O_CLOEXEC) != 0) {
        for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        throw FixtureError("run_command: pipe failed");
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Group 0 makes the child leader of a new group whose id is its pid, which the kill(-pid)
    // below relies on. The signals are reset because ones ignored here would stay ignored after
    // exec.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);

    // The spawn call wants mutable char pointers, so they point into this copy, which must stay
    // unchanged until the call returns.
    std::vector<std::string> copy = argv;
    std::vector<char*> args;
    for (auto& a : copy) args.push_back(a.data());
    args.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, copy[0].c_str(), &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent must drop the child's ends: while it held a write end, reads of the output could
    // never reach end of file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        close(err[0]);
        throw FixtureError("cannot run `" + argv[0] + "`: " + std::strerror(rc));
    }

    RunResult result;
    int in_fd = in[1];
    // A blocking write of a large input could stall here while the child waits for its own output
    // to be read.
    fcntl(in_fd, F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    if (input.empty()) {
        close(in_fd);
        in_fd = -1;
    }

    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool out_open = true;
    bool err_open = true;
    char chunk[4096];
    while (out_open || err_open || in_fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timed_out = true;
            break;
        }
        pollfd fds[3];
        nfds_t n = 0;
        if (out_open) fds[n++] = {out[0], POLLIN, 0};
        if (err_open) fds[n++] = {err[0], POLLIN, 0};
        if (in_fd >= 0) fds[n++] = {in_fd, POLLOUT, 0};
        // Waits for the time left but at most 100 ms per turn: 20000 ms left gives 100, 30 ms left
        // gives 30.
        const int ready = poll(fds, n, static_cast<int>(std::min<long long>(left.count(), 100)));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        for (nfds_t i = 0; i < n; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == out[0]) {
                const ssize_t got = read(out[0], chunk, sizeof chunk);
                if (got > 0) {
                    result.out.append(chunk, static_cast<std::size_t>(got));
                } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                    out_open = false;
                }
            } else if (fds[i].fd == err[0]) {
                const ssize_t got = read(err[0], chunk, sizeof chunk);
                if (got > 0) {
                    result.err.append(chunk, static_cast<std::size_t>(got));
                } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                    err_open = false;
                }
            } else {
                // A write may take only part of the input: if 65536 of 100000 bytes go through,
                // the next one starts at offset 65536 with 34464 left. Closing after the last byte
                // gives the child end of input.
                const ssize_t put = write(in_fd, input.data() + written, input.size() - written);
                if (put > 0) written += static_cast<std::size_t>(put);
                if ((put < 0 && errno != EINTR && errno != EAGAIN) || written == input.size()) {
                    close(in_fd);
                    in_fd = -1;
                }
            }
        }
    }
    if (in_fd >= 0) close(in_fd);
    close(out[0]);
    close(err[0]);

    // It may close its stdout and still run on: the time limit holds here too.
    while (!result.timed_out) {
        // WNOHANG returns at once while the child runs, so the deadline is checked about every 10
        // ms.
        const pid_t done = waitpid(pid, &result.status, WNOHANG);
        if (done == pid) return result;
        if (done < 0 && errno != EINTR) return result;
        if (std::chrono::steady_clock::now() >= deadline) {
            result.timed_out = true;
            break;
        }
        usleep(10 * 1000);
    }
    // Only a timeout gets here. The child has not been reaped yet, so its pid cannot have been
    // reused for another process.
    kill(-pid, SIGKILL);
    while (waitpid(pid, &result.status, 0) < 0 && errno == EINTR) {
    }
    return result;
}

}  // namespace test_support
