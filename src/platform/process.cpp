/*
 * Starts a program in a session of its own and returns without waiting for it. Failure reports
 * only that the start failed, not how the program ended.
 */
#include "platform/process.hpp"
#include "core/text.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <system_error>
#include <thread>

#include "core/failure.hpp"

extern char** environ;

namespace gx {

void start_detached(const std::vector<std::string>& argv) {
    if (argv.empty()) throw Failure(errno_text(ENOENT));
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The spawn call wants non-const pointers; they point into argv, which outlives the call.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    // A signal mask is inherited, so the child gets an empty one instead of the calling thread's
    // blocked signals.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    int err = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (err != 0) throw Failure(errno_text(err));
    // Reap it whenever it ends, so no zombie stays behind; its exit code is not used.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace gx
