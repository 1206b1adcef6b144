#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "all_commands.hpp"
#include "core/failure.hpp"
#include "core/router.hpp"

namespace gx {
namespace {

// The proportional set size of one process in kB (0 once it is gone).
long pss_kb(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("Pss:", 0) == 0) return std::stol(line.substr(4));
    return 0;
}

// This process and every process below it (the web view's), each with its name and PSS.
Json process_memory() {
    std::map<int, int> parent;
    std::map<int, std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto open = stat.find('(');
        const auto close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 2));
        std::string state;
        int ppid = 0;
        rest >> state >> ppid;
        const int pid = std::stoi(name);
        parent[pid] = ppid;
        names[pid] = stat.substr(open + 1, close - open - 1);
    }
    std::vector<int> tree{static_cast<int>(getpid())};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, ppid] : parent)
            if (ppid == tree[i]) tree.push_back(pid);
    Json processes = Json::array();
    long total = 0;
    for (int pid : tree) {
        const long kb = pss_kb(pid);
        total += kb;
        processes.push_back({{"pid", pid}, {"name", names[pid]}, {"pss_kb", kb}});
    }
    return {{"pss_kb", total}, {"processes", processes}};
}

}  // namespace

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
    // The PSS of the program and its web processes: {pss_kb, processes: [{pid, name, pss_kb}]}.
    router.add_dev("dev_memory", CommandKind::Async, [](Call&) { return process_memory(); });
    // Sends one event to the page.
    router.add_dev("dev_emit", CommandKind::Sync, [](Call& call) {
        call.app.emit(call.args.text("event"), call.args.value("payload"));
        return Json(nullptr);
    });
}

}  // namespace gx
