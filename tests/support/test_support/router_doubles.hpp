#pragma once
// Stand-ins for the window side of a request, for tests that route commands in this process.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/router.hpp"
#include "test_support/time_scale.hpp"

namespace test_support {

// An application that takes events and exit requests and does nothing with them.
class NullApp : public gx::AppHandle {
public:
    void emit(std::string_view, const gx::Json&) override {}
    void request_exit(int) override {}
};

struct Answer {
    bool ok = false;
    std::string text;  // the JSON answer, or the error text
};

// Records every answer, so a test can also see an answer given twice.
class RecordingResponder : public gx::Responder {
public:
    // The first answer, waiting for it up to `limit`; {false, "<none>"} when none came.
    Answer wait(std::chrono::milliseconds limit = scaled(std::chrono::seconds(10))) {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, limit, [&] { return !answers_.empty(); });
        return answers_.empty() ? Answer{false, "<none>"} : answers_.front();
    }
    std::size_t count() {
        std::lock_guard lock(mutex_);
        return answers_.size();
    }

protected:
    void deliver_ok(std::string json) override { push({true, std::move(json)}); }
    void deliver_fail(std::string text) override { push({false, std::move(text)}); }

private:
    void push(Answer a) {
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(a));
        cv_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Answer> answers_;
};

// Routes one command and waits for its answer; {false, "<not routed>"} for a name no handler takes.
inline Answer route(gx::Router& router, const std::string& name, gx::Json args,
                    std::chrono::milliseconds limit = scaled(std::chrono::seconds(10))) {
    auto responder = std::make_shared<RecordingResponder>();
    gx::Request request{name, std::move(args), responder, std::make_shared<NullApp>()};
    if (!router.route(request)) return {false, "<not routed>"};
    return responder->wait(limit);
}

}  // namespace test_support
