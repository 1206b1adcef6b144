#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <type_traits>
#include <utility>

namespace gx {

// The threads of asynchronous commands.
//
// Threading rule: an asynchronous command's task runs on a worker. Work that waits on something
// outside the program (a socket, a child process, a large file tree) runs inside `blocking(fn)`.
// While fn runs, its thread no longer counts as a worker: when no worker is idle, a new thread
// takes its place, so blocking work never keeps other commands waiting. When fn returns, the
// thread finishes its task; threads beyond the worker count end once they are idle.
// `blocking` called from any other thread (the main thread of a synchronous command) runs fn
// there. Never wait inside a task for another task: that is what `blocking` is for.
class Runtime {
public:
    explicit Runtime(std::size_t workers = 0);  // 0: one per core, at least four
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    void spawn(std::function<void()> task);

    // Runs fn and returns its result (exceptions pass through), freeing the worker meanwhile.
    template <class F>
    auto blocking(F&& fn) -> std::invoke_result_t<F> {
        BlockingScope scope(*this);
        return std::forward<F>(fn)();
    }

    // Finishes queued work and joins the threads; later spawns are dropped.
    void shutdown();

    // Threads alive now, and how many of them are inside blocking work (for tests).
    std::size_t thread_count() const;
    std::size_t blocked_count() const;

private:
    class BlockingScope {
    public:
        explicit BlockingScope(Runtime& runtime);
        ~BlockingScope();
        BlockingScope(const BlockingScope&) = delete;
        BlockingScope& operator=(const BlockingScope&) = delete;

    private:
        Runtime* runtime_;  // null when not on a worker of this runtime
    };

    void start_thread_locked();
    void run_worker();
    bool surplus_locked() const { return threads_ - blocked_ > target_; }

    const std::size_t target_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ended_;
    std::deque<std::function<void()>> queue_;
    std::size_t threads_ = 0;
    std::size_t idle_ = 0;
    std::size_t blocked_ = 0;
    bool stopping_ = false;
};

}  // namespace gx
