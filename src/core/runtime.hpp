#pragma once
#include <asio/post.hpp>
#include <asio/thread_pool.hpp>
#include <functional>
#include <future>
#include <type_traits>
#include <utility>

namespace gx {

// The worker pool for asynchronous commands and a separate pool for blocking work.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    void spawn(std::function<void()> task) { asio::post(workers_, std::move(task)); }

    // Runs fn on the blocking pool and waits for its result (exceptions pass through).
    template <class F>
    auto blocking(F&& fn) -> std::invoke_result_t<F> {
        using R = std::invoke_result_t<F>;
        std::packaged_task<R()> task(std::forward<F>(fn));
        auto result = task.get_future();
        asio::post(blocking_, [&task] { task(); });
        return result.get();
    }

    // Finishes queued work and joins the threads.
    void shutdown();

private:
    asio::thread_pool workers_;
    asio::thread_pool blocking_;
};

}  // namespace gx
