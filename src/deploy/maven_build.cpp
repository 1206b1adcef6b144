/*
 * Lists built jars and runs Maven as a child process. A build picks the wrapper or the installed
 * mvn, looks for a JDK, starts the child with two pipes and collects both streams until they
 * close, and only then reaps the child. The exit status decides between answering the end of the
 * output and throwing it inside a Failure. The calling thread waits throughout, so callers on a
 * worker should go through Runtime::blocking.
 */
#include "deploy/maven_build.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "core/failure.hpp"
#include "core/text.hpp"

extern char** environ;

namespace gx {

namespace fs = std::filesystem;

namespace {


// Expects a name that starts with "jdk-", which the caller checks. "jdk-21.0.2" becomes "21.0.2",
// then "21", and gives 21; "jdk-8u392" has text after the digits and gives 0, which sorts it below
// any real version.
std::uint32_t major_version(const std::string& name) {
    std::string rest = name.substr(4);
    rest = rest.substr(0, rest.find('.'));
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!rest.empty() && rest[0] == '+') rest.erase(0, 1);
    if (rest.empty()) return 0;
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec != std::errc() || end != rest.data() + rest.size()) return 0;
    return value;
}

// status is the raw value from waitpid and must be read through the W... macros, not as an exit
// code.
struct ChildOutput {
    int status = 0;
    std::string out, err;
};

ChildOutput run_child(const std::vector<std::string>& argv, const fs::path& cwd,
                      const std::optional<fs::path>& java_home) {
    int out_pipe[2], err_pipe[2];
    // With O_CLOEXEC the pipe ends do not leak into other programs started meanwhile; a stray copy
    // of a write end would hold back end of file. The dup2 copies made for the child do not carry
    // the flag and survive exec.
    if (pipe2(out_pipe, O_CLOEXEC) != 0) throw Failure("Nie udało się uruchomić budowania: " + errno_text(errno));
    if (pipe2(err_pipe, O_CLOEXEC) != 0) {
        // Saved first because close may change errno.
        int e = errno;
        close(out_pipe[0]);
        close(out_pipe[1]);
        throw Failure("Nie udało się uruchomić budowania: " + errno_text(e));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A build that asks for input gets end of file at once instead of waiting for an answer.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) {
        // The old entry is left out so that the child sees a single JAVA_HOME, the one added
        // below.
        if (java_home && std::strncmp(*e, "JAVA_HOME=", 10) == 0) continue;
        env_text.emplace_back(*e);
    }
    if (java_home) env_text.push_back("JAVA_HOME=" + java_home->string());
    // Pointers are taken only once env_text is complete, since a growing vector moves its strings.
    // Both the strings and the pointer arrays must live until the spawn call returns.
    std::vector<char*> envp;
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_copy = argv;
    std::vector<char*> args;
    for (auto& a : argv_copy) args.push_back(a.data());
    args.push_back(nullptr);

    pid_t pid = -1;
    // The name "./mvnw" holds a slash, so PATH is not searched and it resolves in the project
    // folder after the chdir action. The call returns its error number instead of setting errno.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends, or the reads below would never see end of file.
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (rc != 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        throw Failure("Nie udało się uruchomić budowania: " + errno_text(rc));
    }

    ChildOutput result;
    // Both pipes are watched together: a child blocked on a full stderr pipe would never finish
    // stdout, and reading one after the other would then hang.
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_count = 2;
    char chunk[65536];
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, including a bare hang-up, whose read returns 0 and closes
            // the pipe below.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                sinks[i]->append(chunk, static_cast<std::size_t>(got));
                // Keep memory bounded: only the tail is ever answered.
                if (sinks[i]->size() > (1u << 20)) sinks[i]->erase(0, sinks[i]->size() - (512u << 10));
            } else if (got == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll skips negative descriptors, so a finished pipe no longer wakes the loop.
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    // A signal can interrupt the wait, so EINTR tries again; the call also removes the ended child
    // from the process table.
    while (waitpid(pid, &result.status, 0) < 0) {
        if (errno != EINTR) throw Failure("Nie udało się uruchomić budowania: " + errno_text(errno));
    }
    return result;
}

}  // namespace

Json list_dist_jars(const std::string& project_dir) {
    const fs::path dist = fs::path(project_dir) / "dist";
    std::error_code ec;
    // A project that was never built has no dist folder and gets an empty list, not an error.
    if (!fs::is_directory(dist, ec)) return Json::array();
    struct Entry {
        std::string name, path;
        std::uint64_t size, modified;
    };
    std::vector<Entry> entries;
    fs::directory_iterator it(dist, ec);
    if (ec) throw Failure(ec.message());
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) throw Failure(ec.message());
        const fs::path& p = it->path();
        // The comparison is case-sensitive, so "A.JAR" is left out.
        if (p.extension() != ".jar") continue;
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0) throw Failure(errno_text(errno));
        // Times before 1970 are negative and would wrap to huge unsigned values, so they become 0.
        std::uint64_t modified = st.st_mtim.tv_sec > 0 ? static_cast<std::uint64_t>(st.st_mtim.tv_sec) : 0;
        // Only the answered texts are repaired to valid UTF-8; stat above used the real bytes of
        // the path.
        entries.push_back({utf8_lossy(p.filename().string()), utf8_lossy(p.string()),
                           static_cast<std::uint64_t>(st.st_size), modified});
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops and the error
    // is seen here.
    if (ec) throw Failure(ec.message());
    // Directory order is unspecified, so sorting makes the answer repeatable. It compares bytes:
    // "B.jar" comes before "a.jar".
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    Json out = Json::array();
    for (const auto& e : entries) {
        Json j;
        j["name"] = e.name;
        j["path"] = e.path;
        j["size"] = e.size;
        j["modified_unix"] = e.modified;
        out.push_back(std::move(j));
    }
    return out;
}

std::optional<fs::path> find_java_home(const fs::path& jdk_root) {
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
        std::error_code ec;
        // Here nothing means "leave the environment alone". A value that is not valid UTF-8 is
        // changed by utf8_lossy, fails the comparison and is passed over.
        if (utf8_lossy(home) == home && fs::is_directory(home, ec)) return std::nullopt;
    }
    std::error_code ec;
    fs::directory_iterator it(jdk_root, ec);
    if (ec) return std::nullopt;
    std::vector<std::pair<std::uint32_t, fs::path>> candidates;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string name = utf8_lossy(it->path().filename().string());
        if (name.rfind("jdk-", 0) != 0) continue;
        candidates.emplace_back(major_version(name), it->path());
    }
    if (candidates.empty()) return std::nullopt;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The sort is ascending, so of versions 17, 21 and 0 the last is 21. Among equal versions, the
    // one listed last by the directory wins.
    return candidates.back().second;
}

std::string run_maven_build(const std::string& project_dir, const fs::path& jdk_root) {
    const fs::path project(project_dir);
    std::error_code ec;
    bool wrapper = fs::exists(project / "mvnw", ec);
    std::vector<std::string> argv = wrapper ? std::vector<std::string>{"./mvnw", "package"}
                                            : std::vector<std::string>{"mvn", "package"};
    ChildOutput child = run_child(argv, project, find_java_home(jdk_root));
    // Repair comes before the cut because utf8_tail needs valid text, and trimming in run_child
    // may have split a character. stderr is placed last, so 6000 or more characters of it push
    // stdout out entirely.
    std::string output = utf8_tail(utf8_lossy(child.out) + utf8_lossy(child.err), 6000);
    // A killed child has no exit code, so the signal is tested first.
    if (WIFSIGNALED(child.status)) {
        throw Failure("Build nie powiódł się (sygnał " + std::to_string(WTERMSIG(child.status)) + "):\n" + output);
    }
    int code = WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1;
    if (code != 0) throw Failure("Build nie powiódł się (kod " + std::to_string(code) + "):\n" + output);
    return output;
}

}  // namespace gx
