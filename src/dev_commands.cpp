#include <chrono>
#include <thread>

#include "all_commands.hpp"
#include "core/failure.hpp"
#include "core/router.hpp"

namespace gx {

void register_dev_commands(Router& router) {
    // Answers the value under "value" unchanged.
    router.add_dev("dev_echo", CommandKind::Sync, [](Call& call) { return call.args.value("value"); });
    // Reads "text" then "count" inside its task, like every asynchronous command.
    router.add_dev("dev_echo_async", CommandKind::Async, [](Call& call) {
        std::string text = call.args.text("text");
        std::uint32_t count = call.args.u32("count");
        if (text.size() * count > (64u << 20)) throw Failure("too large");
        std::string out;
        out.reserve(text.size() * count);
        for (std::uint32_t i = 0; i < count; ++i) out += text;
        return Json(out);
    });
    // A text answer of the given length, for the transport benchmark.
    router.add_dev("dev_blob", CommandKind::Async, [](Call& call) {
        std::uint32_t size = call.args.u32("size");
        if (size > (256u << 20)) throw Failure("too large");
        static const std::string pattern = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        out.reserve(size);
        while (out.size() + pattern.size() <= size) out += pattern;
        out.append(pattern, 0, size - out.size());
        return Json(std::move(out));
    });
    // Sleeps on a worker for "ms" milliseconds, then answers them.
    router.add_dev("dev_sleep", CommandKind::Async, [](Call& call) {
        std::uint32_t ms = call.args.u32("ms");
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<std::uint32_t>(ms, 10000)));
        return Json(ms);
    });
    // Sends one event to the page.
    router.add_dev("dev_emit", CommandKind::Sync, [](Call& call) {
        call.app.emit(call.args.text("event"), call.args.value("payload"));
        return Json(nullptr);
    });
}

}  // namespace gx
