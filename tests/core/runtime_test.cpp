/*
 * Checks that a runtime keeps taking tasks while its workers sit in blocking work, that results
 * and exceptions come back to the caller, and that shutdown finishes what is queued. Three tests
 * drive the runtime directly through spawn() and blocking(); the last puts the real router on top,
 * where 32 console commands hang on a silent socket while a local listing has to answer. The
 * counts change on other threads, so a test polls them or first waits for something that settles
 * them.
 */
#include "core/runtime.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "all_commands.hpp"
#include "core/router.hpp"
#include "test_support/files.hpp"
#include "test_support/env.hpp"
#include "test_support/router_doubles.hpp"
#include "test_support/temp_dir.hpp"
#include "test_support/time_scale.hpp"

namespace {

using namespace std::chrono_literals;
using gx::Json;

// A gate that blocking jobs wait on until the test opens it.
struct Gate {
    std::promise<void> open;
    // Must stay declared after open, whose future it takes: members initialise in declaration
    // order. It is shared because several jobs wait on one gate.
    std::shared_future<void> opened = open.get_future().share();
};

// Polls every 2 ms until done() holds or the limit passes. The condition is tested before the
// clock, so one that already holds succeeds even with a zero limit.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = test_support::scaled(10s)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

TEST(Runtime, BlockingWorkFreesItsWorkerAndTheExtraThreadsEndAfterwards) {
    gx::Runtime runtime(2);
    Gate gate;
    std::atomic<int> blocked_done{0};
    // Four times the worker count: if blocking() kept its worker, two jobs would get in and the
    // count would stop at 2.
    for (int i = 0; i < 8; ++i) {
        runtime.spawn([&] {
            runtime.blocking([&] { gate.opened.wait(); });
            ++blocked_done;
        });
    }
    ASSERT_TRUE(wait_until([&] { return runtime.blocked_count() == 8; }));
    // Every worker is inside blocking work, yet a new task runs now, not after the gate opens.
    std::promise<std::thread::id> ran;
    auto answer = ran.get_future();
    runtime.spawn([&] { ran.set_value(std::this_thread::get_id()); });
    // EXPECT, not ASSERT: the test must go on to open the gate, or the eight jobs would keep
    // waiting.
    EXPECT_EQ(answer.wait_for(test_support::scaled(10s)), std::future_status::ready) << "the task waited for the blocking work";
    EXPECT_EQ(blocked_done.load(), 0);
    gate.open.set_value();
    ASSERT_TRUE(wait_until([&] { return blocked_done == 8; }));
    // Polled, because the tasks' increments do not tell when the extra threads end.
    EXPECT_TRUE(wait_until([&] { return runtime.thread_count() == 2; })) << runtime.thread_count() << " threads left";
}

TEST(Runtime, BlockingPassesResultsAndExceptionsAndRunsInPlaceOffTheWorkers) {
    gx::Runtime runtime(1);
    EXPECT_EQ(runtime.blocking([] { return 42; }), 42);  // not a worker: runs on this thread
    EXPECT_THROW(runtime.blocking([]() -> int { throw std::runtime_error("x"); }), std::runtime_error);
    std::promise<std::string> result;
    runtime.spawn([&] {
        try {
            runtime.blocking([] { throw std::runtime_error("from the job"); });
        } catch (const std::exception& e) {
            result.set_value(e.what());
        }
    });
    auto f = result.get_future();
    ASSERT_EQ(f.wait_for(test_support::scaled(10s)), std::future_status::ready);
    EXPECT_EQ(f.get(), "from the job");
    // Read without polling: the task sets its result after blocking() has thrown, so the count has
    // to be back at zero by then, also for a failed job.
    EXPECT_EQ(runtime.blocked_count(), 0u);
}

TEST(Runtime, ShutdownFinishesQueuedWork) {
    std::atomic<int> done{0};
    {
        gx::Runtime runtime(2);
        for (int i = 0; i < 50; ++i) {
            runtime.spawn([&] {
                runtime.blocking([] { std::this_thread::sleep_for(1ms); });
                ++done;
            });
        }
        // Has to return after all 50 tasks, including the increment behind each blocking() call,
        // as the count is read straight afterwards.
        runtime.shutdown();
        EXPECT_EQ(done.load(), 50);
        runtime.spawn([&] { ++done; });  // dropped after shutdown
    }
    // Read again once the runtime is destroyed, so a late task run by the destructor would show as
    // 51.
    EXPECT_EQ(done.load(), 50);
}

// ---- over the real router -----------------------------------------------------------------

using test_support::NullApp;
using test_support::RecordingResponder;

// Accepts connections and never answers them until closed.
struct SilentServer {
    int listener = -1;
    int port = 0;
    // Filled by the acceptor thread and read only after its join, which is why there is no lock.
    std::vector<int> accepted;
    std::thread acceptor;
    std::atomic<bool> stop{false};

    SilentServer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays zero, so the system picks a free one; getsockname() below reads it back.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener, 128);
        socklen_t len = sizeof addr;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        acceptor = std::thread([this] {
            while (!stop) {
                int fd = ::accept(listener, nullptr, nullptr);
                if (fd < 0) break;
                accepted.push_back(fd);
            }
        });
    }
    void close_all() {
        // Set before the shutdown, which on Linux makes the pending accept() fail and so ends the
        // thread. The join comes before the descriptors are closed, since the thread may still be
        // adding to them.
        stop = true;
        ::shutdown(listener, SHUT_RDWR);
        if (acceptor.joinable()) acceptor.join();
        for (int fd : accepted) ::close(fd);
        ::close(listener);
    }
    ~SilentServer() {
        // Here stop doubles as the mark that close_all() has run; a second run would close the
        // same descriptors twice.
        if (!stop) close_all();
    }
};

TEST(Runtime, ALocalListingAnswersWhileConsoleCommandsWaitOnSilentServers) {
    const char* ready = std::getenv("GANTRIX_KEYRING_READY");
    ASSERT_TRUE(ready && std::string(ready) == "1") << "needs the test keyring (tests/fixtures/with-keyring)";
    test_support::TempDir home;
    test_support::ScopedEnv data_root("XDG_DATA_HOME", home.path().string());
    test_support::write_file(home / "server/a.txt", "a");
    SilentServer silent;

    gx::Runtime runtime;
    gx::Router router(runtime);
    gx::register_all_commands(router);
    auto app = std::make_shared<NullApp>();
    // Routes one request and returns its responder without waiting, so the caller can wait() for
    // the answer or leave the command running.
    auto send = [&](const std::string& cmd, Json body) {
        auto responder = std::make_shared<RecordingResponder>();
        gx::Request request{cmd, std::move(body), responder, app};
        EXPECT_TRUE(router.route(request));
        return responder;
    };
    // Keyring entries live outside the temporary home, so the process id keeps parallel runs
    // apart.
    const std::string rcon_id = "runtime-rcon-" + std::to_string(getpid());
    Json rcon_profile = {{"id", rcon_id}, {"name", "RCON"}, {"sftp_host", "127.0.0.1"}, {"sftp_port", 22},
                         {"sftp_username", "u"}, {"auth_method", "Password"}, {"private_key_path", nullptr},
                         {"remote_plugins_path", "/plugins"}, {"rcon_host", "127.0.0.1"}, {"rcon_port", silent.port},
                         {"kind", "Remote"}, {"local_path", nullptr}};
    Json local_profile = rcon_profile;
    local_profile["id"] = "runtime-local";
    local_profile["kind"] = "Local";
    local_profile["local_path"] = (home / "server").string();
    ASSERT_TRUE(send("save_profile", {{"profile", rcon_profile}, {"sftpSecret", nullptr}, {"rconSecret", "pw"}})->wait().ok);
    ASSERT_TRUE(send("save_profile", {{"profile", local_profile}, {"sftpSecret", nullptr}, {"rconSecret", nullptr}})->wait().ok);

    std::vector<std::shared_ptr<RecordingResponder>> waiting;
    for (int i = 0; i < 32; ++i) waiting.push_back(send("rcon_send_command", {{"profileId", rcon_id}, {"command", "list"}}));
    ASSERT_TRUE(wait_until([&] { return runtime.blocked_count() == 32; }));

    auto listing = send("sftp_list_dir", {{"profileId", "runtime-local"}, {"path", (home / "server").string()}});
    auto [ok, text] = listing->wait(test_support::scaled(10s));
    ASSERT_EQ(listing->count(), 1u) << "the listing waited behind the console commands";
    EXPECT_TRUE(ok) << text;
    EXPECT_NE(text.find("a.txt"), std::string::npos);
    // All 32 are still unanswered, so the listing overtook them instead of following their end.
    for (auto& f : waiting) EXPECT_EQ(f->count(), 0u);

    silent.close_all();
    for (auto& f : waiting) {
        auto answer = f->wait(test_support::scaled(20s));
        ASSERT_EQ(f->count(), 1u);
        EXPECT_FALSE(answer.ok);
    }
    // Also takes the RCON password out of the keyring, where removing the temporary home would
    // leave it.
    send("delete_profile", {{"id", rcon_id}})->wait();
    send("delete_profile", {{"id", "runtime-local"}})->wait();
}

}  // namespace
