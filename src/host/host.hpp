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
};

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
