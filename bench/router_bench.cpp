// Dispatch cost of the router alone (no web view): name lookup, argument decoding, answer.
#include <benchmark/benchmark.h>

#include "all_commands.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"

namespace {

// Ignores events and exit requests, so a handler that turns to the app adds no work of its own to
// the figure.
class NullApp : public gx::AppHandle {
    void emit(std::string_view, const gx::Json&) override {}
    void request_exit(int) override {}
};

// Drops both kinds of answer and keeps no tally, which leaves the cost of delivery out.
class CountingResponder : public gx::Responder {
protected:
    void deliver_ok(std::string) override {}
    void deliver_fail(std::string) override {}
};

void BM_SyncDispatch(benchmark::State& state) {
    gx::Runtime runtime;
    gx::Router router(runtime);
    gx::register_dev_commands(router);
    auto app = std::make_shared<NullApp>();
    for (auto _ : state) {
        // Built anew in each iteration, so the figure includes the JSON value and the responder's
        // allocation.
        gx::Request request{"dev_echo", gx::Json{{"value", 1}}, std::make_shared<CountingResponder>(), app};
        benchmark::DoNotOptimize(router.route(request));
    }
}
BENCHMARK(BM_SyncDispatch);

void BM_UnknownName(benchmark::State& state) {
    gx::Runtime runtime;
    gx::Router router(runtime);
    // Registers the full command set, so the lookup runs against a table of realistic size.
    gx::register_all_commands(router);
    auto app = std::make_shared<NullApp>();
    for (auto _ : state) {
        gx::Request request{"st_LIST", gx::Json::object(), std::make_shared<CountingResponder>(), app};
        benchmark::DoNotOptimize(router.route(request));
    }
}
BENCHMARK(BM_UnknownName);

}  // namespace

BENCHMARK_MAIN();
