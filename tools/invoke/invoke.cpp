// Runs one command through the real router with the real platform layers.
//   invoke <command> ['<json args>']
// Prints the JSON answer on stdout (exit 0), or the error text on stderr (exit 1).
// Events a command sends are printed on stderr as "event <name> <payload>".
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>
#include <string>

#include "all_commands.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"

namespace {

// Prints events as they come and keeps a requested exit code for main to read after the answer.
class CliApp : public gx::AppHandle {
public:
    void emit(std::string_view event, const gx::Json& payload) override {
        // One string and one fputs keep a line whole when several threads send events.
        std::string line = "event " + std::string(event) + " " + gx::to_json_text(payload) + "\n";
        std::fputs(line.c_str(), stderr);
    }
    void request_exit(int code) override { exit_code = code; }
    // -1 means that no exit was requested.
    std::atomic<int> exit_code{-1};
};

// Hands the answer to main through a promise, which can be set only once; a second set_value would
// throw.
class PromiseResponder : public gx::Responder {
public:
    std::future<std::pair<bool, std::string>> future() { return promise_.get_future(); }

protected:
    void deliver_ok(std::string json_text) override { promise_.set_value({true, std::move(json_text)}); }
    void deliver_fail(std::string text) override { promise_.set_value({false, std::move(text)}); }

private:
    std::promise<std::pair<bool, std::string>> promise_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: invoke <command> ['<json args>']\n";
        return 2;
    }
    gx::Json args = gx::Json::object();
    if (argc == 3) {
        try {
            args = gx::parse_json(argv[2]);
        } catch (const gx::Failure& e) {
            std::cerr << "invalid JSON arguments: " << e.what() << "\n";
            return 2;
        }
    }

    gx::Runtime runtime;
    gx::Router router(runtime);
    gx::register_all_commands(router);
    // Only the exact value "1" adds these commands; "true" does not.
    if (const char* dev = std::getenv("GANTRIX_DEV_COMMANDS"); dev && std::strcmp(dev, "1") == 0) {
        gx::register_dev_commands(router);
    }

    auto app = std::make_shared<CliApp>();
    auto responder = std::make_shared<PromiseResponder>();
    // The future is taken before routing, and an answer given before main waits is kept in it.
    auto answer = responder->future();
    gx::Request request{argv[1], std::move(args), responder, app};
    if (!router.route(request)) {
        std::cerr << gx::command_not_found(argv[1]) << "\n";
        _exit(1);
    }
    auto [ok, text] = answer.get();
    if (ok) {
        std::cout << text << std::endl;
    } else {
        std::cerr << text << std::endl;
    }
    // _exit neither flushes stdio buffers nor runs destructors, so output is flushed by hand
    // first.
    std::cout.flush();
    std::fflush(stderr);
    int code = ok ? 0 : 1;
    // A requested code counts only after success: a request for 3 exits with 3 if the command
    // succeeded, but with 1 if it failed.
    if (ok && app->exit_code >= 0) code = app->exit_code;
    _exit(code);
}
