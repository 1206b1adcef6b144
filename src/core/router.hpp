#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/args.hpp"
#include "core/json.hpp"

namespace gx {

class Runtime;

enum class CommandKind { Sync, Async };

// What a command may ask of the application: events to the page and ending the program.
class AppHandle {
public:
    virtual ~AppHandle() = default;
    virtual void emit(std::string_view event, const Json& payload) = 0;  // any thread
    virtual void request_exit(int code) = 0;                               // any thread
};

// Answers one request exactly once; later answers are dropped.
class Responder {
public:
    virtual ~Responder() = default;
    void ok(const Json& value);
    void ok(Json&& value);  // a text answer is handed on without a copy
    void fail(const std::string& text);
    bool answered() const { return done_.load(); }

protected:
    virtual void deliver_ok(std::string json_text) = 0;
    virtual void deliver_fail(std::string text) = 0;
    // A text answer; a transport that can carry it unencoded overrides this.
    virtual void deliver_ok_text(std::string text) { deliver_ok(to_json_text(Json(std::move(text)))); }

private:
    bool claim() { return !done_.exchange(true); }
    std::atomic<bool> done_{false};
};

struct Request {
    std::string command;
    ArgsBody body = Json::object();
    std::shared_ptr<Responder> responder;
    std::shared_ptr<AppHandle> app;
};

// What a handler sees of its request.
struct Call {
    Args args;
    AppHandle& app;
    Runtime& runtime;
};

using Handler = std::function<Json(Call&)>;  // throws Failure (or any std::exception) to fail

class Router {
public:
    explicit Router(Runtime& runtime);

    // Attach the handler of a command of the fixed command set; its kind must match the set.
    void on(std::string_view name, Handler handler);
    // Developer commands outside the command set (test and benchmark hosts only).
    void add_dev(std::string name, CommandKind kind, Handler handler);

    // Takes the request and answers it (now, or from its task), or returns false untouched.
    bool route(Request& request);

    bool handles(std::string_view name) const;
    std::size_t handled_count() const { return handlers_.size(); }

private:
    struct Entry {
        CommandKind kind;
        Handler handler;
    };
    Runtime& runtime_;
    std::unordered_map<std::string, Entry> handlers_;
};

// Runs a handler and turns its result or failure into the answer.
void run_handler(const Handler& handler, Request& request, Runtime& runtime);

// The text of the error for a name that no command answers.
std::string command_not_found(std::string_view name);

}  // namespace gx
