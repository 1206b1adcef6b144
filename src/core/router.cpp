/*
 * Maps command names to handlers and makes sure a request gets at most one answer. route finds the
 * entry and runs it at once or as a Runtime task; either way run_handler turns the result or
 * exception into a call on the Responder, whose claim lets only the first answer through.
 */
#include "core/router.hpp"

#include <cassert>
#include <stdexcept>

#include "core/command_set.hpp"
#include "core/failure.hpp"
#include "core/runtime.hpp"

namespace gx {

void Responder::ok(Json&& value) {
    if (value.is_string()) {
        if (claim()) deliver_ok_text(std::move(value.get_ref<std::string&>()));
        return;
    }
    // The cast selects the const overload; without it this function would call itself. Nothing is
    // claimed yet, as that overload does so.
    ok(static_cast<const Json&>(value));
}

void Responder::ok(const Json& value) {
    if (!claim()) return;
    if (value.is_string()) {
        deliver_ok_text(value.get_ref<const std::string&>());
        return;
    }
    std::string text;
    try {
        text = to_json_text(value);
    } catch (const std::exception& e) {
        // The answer is already claimed, so fail() would drop this text; it is delivered directly.
        deliver_fail(e.what());
        return;
    }
    deliver_ok(std::move(text));
}

void Responder::fail(const std::string& text) {
    if (claim()) deliver_fail(text);
}

std::string command_not_found(std::string_view name) {
    return "Command " + std::string(name) + " not found";
}

Router::Router(Runtime& runtime) : runtime_(runtime) {}

void Router::on(std::string_view name, Handler handler) {
    auto kind = command_kind(name);
    if (!kind) throw std::logic_error("not a command of the command set: " + std::string(name));
    // Registering a name again replaces its earlier handler.
    handlers_[std::string(name)] = Entry{*kind, std::move(handler)};
}

void Router::add_dev(std::string name, CommandKind kind, Handler handler) {
    handlers_[std::move(name)] = Entry{kind, std::move(handler)};
}

bool Router::handles(std::string_view name) const { return handlers_.count(std::string(name)) != 0; }

void run_handler(const Handler& handler, Request& request, Runtime& runtime) {
    try {
        // Args is built inside the try, so an exception from it also becomes a failed answer.
        Call call{Args(request.command, request.body), *request.app, runtime};
        request.responder->ok(handler(call));
    } catch (const std::exception& e) {
        request.responder->fail(e.what());
    } catch (...) {
        request.responder->fail("unknown failure");
    }
}

bool Router::route(Request& request) {
    auto it = handlers_.find(request.command);
    if (it == handlers_.end()) return false;
    const Entry& entry = it->second;
    if (entry.kind == CommandKind::Sync) {
        run_handler(entry.handler, request, runtime_);
        return true;
    }
    // The task owns the request, which is moved from here on. It keeps only a pointer to the
    // handler, which stays valid when the map grows because unordered_map does not move its
    // elements.
    runtime_.spawn([handler = &entry.handler, req = std::move(request), rt = &runtime_]() mutable {
        run_handler(*handler, req, *rt);
    });
    return true;
}

}  // namespace gx
