#include "core/runtime.hpp"

#include <algorithm>
#include <thread>

namespace gx {

namespace {

std::size_t default_workers() { return std::max<std::size_t>(4, std::thread::hardware_concurrency()); }

// The runtime whose worker this thread is, if any.
thread_local Runtime* current_runtime = nullptr;

}  // namespace

Runtime::Runtime(std::size_t workers) : target_(workers ? workers : default_workers()) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < target_; ++i) start_thread_locked();
}

Runtime::~Runtime() { shutdown(); }

void Runtime::start_thread_locked() {
    ++threads_;
    std::thread([this] { run_worker(); }).detach();
}

void Runtime::spawn(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(task));
    wake_.notify_one();
}

void Runtime::run_worker() {
    current_runtime = this;
    std::unique_lock lock(mutex_);
    while (true) {
        if (queue_.empty()) {
            if (stopping_ || surplus_locked()) break;
            ++idle_;
            wake_.wait(lock, [&] { return !queue_.empty() || stopping_ || surplus_locked(); });
            --idle_;
            continue;
        }
        auto task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        try {
            task();
        } catch (...) {
            // A task answers its own failures; nothing may end the worker.
        }
        task = nullptr;
        lock.lock();
    }
    current_runtime = nullptr;
    --threads_;
    ended_.notify_all();
}

Runtime::BlockingScope::BlockingScope(Runtime& runtime) : runtime_(current_runtime == &runtime ? &runtime : nullptr) {
    if (!runtime_) return;
    std::lock_guard lock(runtime_->mutex_);
    ++runtime_->blocked_;
    // Keep as many unblocked workers as the pool has: wake an idle one or start one.
    if (runtime_->idle_ == 0 && !runtime_->stopping_ && runtime_->threads_ - runtime_->blocked_ < runtime_->target_) {
        runtime_->start_thread_locked();
    }
}

Runtime::BlockingScope::~BlockingScope() {
    if (!runtime_) return;
    std::lock_guard lock(runtime_->mutex_);
    --runtime_->blocked_;
    // A surplus idle thread may end now.
    runtime_->wake_.notify_all();
}

void Runtime::shutdown() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    if (current_runtime == this) return;  // a worker cannot wait for itself
    ended_.wait(lock, [&] { return threads_ == 0; });
}

std::size_t Runtime::thread_count() const {
    std::lock_guard lock(mutex_);
    return threads_;
}

std::size_t Runtime::blocked_count() const {
    std::lock_guard lock(mutex_);
    return blocked_;
}

}  // namespace gx
