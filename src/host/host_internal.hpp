#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/context.hpp"
#include "core/router.hpp"
#include "host/host.hpp"

namespace gx::host {

// Runs fn on the main thread (at once when already there).
void run_on_main(std::function<void()> fn);

struct HostState;

// The application handle given to commands.
class HostApp : public AppHandle, public std::enable_shared_from_this<HostApp> {
public:
    explicit HostApp(HostState* state) : state_(state) {}
    void emit(std::string_view event, const Json& payload) override;
    void request_exit(int code) override;
    void detach() { state_ = nullptr; }  // main thread only

private:
    HostState* state_;
};

struct HostState {
    AppContext context;
    Router* router = nullptr;
    Runtime* runtime = nullptr;
    HostOptions options;
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    WebKitWebContext* web_context = nullptr;
    GMainLoop* loop = nullptr;
    std::shared_ptr<HostApp> app;
    std::string csp;
    std::map<std::string, std::set<long>> listeners;
    long next_listener = 1;
    int exit_code = 0;
    bool ending = false;
    bool window_gone = false;

    bool page_is_local() const;
    void emit_to_page(const std::string& event, const std::string& payload_json);
    bool has_listeners(const std::string& event) const;
    void close_requested();  // the system or the page asks the window to close
    void end(int code);
};

// Framework commands ("plugin:<group>|<command>"), their arguments decoded as the router's
// commands decode theirs; false when the name is not implemented.
bool dispatch_framework(HostState& state, const std::string& name, const ArgsBody& body,
                        const std::shared_ptr<Responder>& responder);

inline constexpr const char* kCloseRequestedEvent = "gantrix://close-requested";
inline constexpr const char* kResizeEvent = "gantrix://resize";

}  // namespace gx::host
