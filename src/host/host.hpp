#pragma once
#include <string>
#include <vector>

namespace gx {
struct AppContext;
class Router;
class Runtime;
}  // namespace gx

namespace gx::host {

struct HostOptions {
    bool automation = false;            // started by WebDriver (--automation)
    std::vector<std::string> argv;      // for a restart
    bool draw_without_gl = false;       // set by prepare_drawing
    bool dev_commands = false;          // GANTRIX_DEV_COMMANDS=1: the web-process module of dev-web-extension/
    // Developer runs only: once the page has loaded, the body of an async function read from
    // dev_script runs in it and its result is written to dev_script_out as JSON.
    std::string dev_script;
    std::string dev_script_out;
};

// Chooses how the window draws. Called first in main, before any thread runs, since it may set
// variables for this process alone (run_host puts them back before the web processes start).
void prepare_drawing(HostOptions& options);

// Creates the window and its web view, runs the event loop until the window is
// gone or the program is asked to end, and returns the exit code.
int run_host(AppContext context, Router& router, Runtime& runtime, const HostOptions& options);

// The program's own origin: pages from it are served from the asset table.
inline constexpr const char* kScheme = "gantrix";
inline constexpr const char* kOrigin = "gantrix://localhost";

// The content security policy of the program's pages.
std::string content_security_policy(const std::vector<std::string>& script_hashes,
                                    const std::string& font_css_host, const std::string& font_files_host);

}  // namespace gx::host
