/*
 * Starts the program: reads the arguments and environment, registers the commands, queues two
 * background tasks, builds the application context on its own thread and hands it with the router
 * and runtime to the host. The context must exist before the host runs, so main waits for that
 * thread. Failures to build or run it end with exit code 101.
 */
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "all_commands.hpp"
#include "app_config.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "host/asset_table.hpp"
#include "host/host.hpp"
#include "shop/shop.hpp"

namespace {

struct ContextJob {
    const gx::host::AssetTable* assets;
    std::optional<gx::AppContext> context;
    std::string failure;
};

// Runs on the thread main creates. Results travel back through the ContextJob: a context on
// success, otherwise the text in failure. An exception leaving a thread body would end the
// process, so it is turned into that text here.
void* context_thread_body(void* data) {
    auto* job = static_cast<ContextJob*>(data);
    pthread_setname_np(pthread_self(), "context-build");
    try {
        const char* fail = std::getenv("GANTRIX_TEST_FAIL_CONTEXT");
        if (fail && std::strcmp(fail, "1") == 0) throw std::runtime_error("failure requested by the test hook");
        job->context = gx::build_app_context(*job->assets);
    } catch (const std::exception& e) {
        job->failure = e.what();
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    gx::host::HostOptions options;
    for (int i = 0; i < argc; ++i) {
        options.argv.emplace_back(argv[i]);
        if (std::strcmp(argv[i], "--automation") == 0) options.automation = true;
    }
    gx::host::prepare_drawing(options);

    gx::Runtime runtime;
    gx::Router router(runtime);
    gx::register_all_commands(router);
    if (const char* dev = std::getenv("GANTRIX_DEV_COMMANDS"); dev && std::strcmp(dev, "1") == 0) {
        gx::register_dev_commands(router);
        options.dev_commands = true;
        const char* script = std::getenv("GANTRIX_DEV_SCRIPT");
        const char* script_out = std::getenv("GANTRIX_DEV_SCRIPT_OUT");
        if (script && script_out) {
            options.dev_script = script;
            options.dev_script_out = script_out;
        }
    }
    // The tasks hold runtime by reference; main leaves through _exit, which runs no destructors,
    // so the reference stays valid while they run.
    runtime.spawn([&runtime] { runtime.blocking(gx::remove_stale_temporaries_of_data_folder); });
    runtime.spawn([&runtime] { runtime.blocking(gx::warm_shop_session_lookup); });

    // The context is built on a thread of its own with an 8 MiB stack.
    ContextJob job{&gx::host::embedded_assets(), std::nullopt, {}};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 8u * 1024u * 1024u);
    pthread_t thread;
    if (pthread_create(&thread, &attr, context_thread_body, &job) != 0) {
        std::fprintf(stderr, "unable to create thread with 8MiB stack\n");
        std::fflush(stderr);
        _exit(101);
    }
    pthread_attr_destroy(&attr);
    // The job lives on main's stack and is written by the other thread, so it may be read only
    // after the join.
    pthread_join(thread, nullptr);
    if (!job.context) {
        std::fprintf(stderr, "the generated context failed during its creation: %s\n", job.failure.c_str());
        std::fflush(stderr);
        _exit(101);
    }

    int code = 101;
    try {
        code = gx::host::run_host(std::move(*job.context), router, runtime, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error while running the application: %s\n", e.what());
        code = 101;
    }
    // _exit does not flush stdio buffers, so this has to happen first.
    std::fflush(stdout);
    std::fflush(stderr);
    // Tasks still waiting on the network must not hold the exit.
    _exit(code);
}
