/*
 * Runs the program's window: a WebKit view gets the embedded files over a custom scheme, its
 * requests go to the router or to the framework commands, and events go back as scripts. One
 * HostState lives on run_host's stack and is the data pointer of the GTK and WebKit callbacks,
 * which run on the main thread. Other threads reach the page through HostApp or a responder, and
 * both hop over with run_on_main. prepare_drawing has to come before run_host, which puts back the
 * environment once the web context exists.
 */
#include <glib.h>
#include <libsoup/soup.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/app_data.hpp"
#include "core/router.hpp"
#include "core/settings.hpp"
#include "core/text.hpp"
#include "host/acl.hpp"
#include "host/host_internal.hpp"
#include "host/page_script.hpp"
#include "host/web_extension_file.hpp"

namespace gx::host {

namespace {

// Looks for a render node such as renderD128; a card0 alone does not count. If the folder is
// missing or cannot be read, the error code keeps the loop from throwing and the answer is false.
bool has_gpu_render_node() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}

// Variables set for the window's process alone, with what they were before.
struct SavedVariable {
    const char* name;
    std::optional<std::string> before;
};
std::vector<SavedVariable> g_window_only;

// Remembers the old value before changing it, as a copy, since setenv may make getenv's pointer
// invalid. An unset variable is kept apart from an empty one, so that it can be removed again.
void set_for_window_only(const char* name, const char* value) {
    const char* before = std::getenv(name);
    g_window_only.push_back({name, before ? std::optional<std::string>(before) : std::nullopt});
    setenv(name, value, 1);
}

// Other threads may read the environment meanwhile: a variable that was set before is given its
// value back in place, and new ones, which setenv put at the end, go last first, so that no other
// variable moves under a reader.
void restore_window_only() {
    for (auto v = g_window_only.rbegin(); v != g_window_only.rend(); ++v) {
        if (v->before) setenv(v->name, v->before->c_str(), 1);
        else unsetenv(v->name);
    }
    // With the list empty, a second call changes nothing.
    g_window_only.clear();
}

}  // namespace

// Has to run before GTK starts, because the variables are read at start-up. With a GPU nothing
// changes; without one, a normal run sets draw_without_gl, which run_host later turns into a view
// without acceleration, and a run under WebDriver keeps GL but paints on the processor.
void prepare_drawing(HostOptions& options) {
    // Without a GPU, composited rendering runs on a software GL renderer that costs ~120 MB and
    // gives nothing: the page is drawn without it and reaches the window through shared memory
    // (WebGL still works). Under WebDriver it stays on, since the driver's screenshots need it.
    const bool gpu = has_gpu_render_node();
    options.draw_without_gl = !options.automation && !gpu;
    if (!options.draw_without_gl) {
        // Composited on the software renderer, the web view's GPU painting threads share its GL
        // driver with the compositor and, under load, crash the web process inside it. The page's
        // tiles are painted on the processor instead, as without compositing; the compositor and
        // WebGL keep GL. Set by hand, the variable is left as it is.
        if (!gpu) setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", 0);
        return;
    }
    // The window's own process then needs no GL at all: without these GTK and WebKit each load the
    // software driver at start (~100 ms and ~30 MB). The web processes start after they are put
    // back, so their WebGL is unchanged.
    set_for_window_only("GDK_GL", "disable");
    // An empty file as the vendor list leaves the EGL loader without a driver to load.
    set_for_window_only("__EGL_VENDOR_LIBRARY_FILENAMES", "/dev/null");
}

void run_on_main(std::function<void()> fn) {
    // Called directly only on the thread that runs the loop; from any other thread, and
    // once the loop has ended, it is queued (and then never runs after the end).
    if (g_main_context_is_owner(g_main_context_default())) {
        fn();
        return;
    }
    // A GLib source carries a plain pointer, so the function is moved to the heap. The source's
    // destroy callback deletes it, after the call or when the source is dropped without having
    // run.
    auto* boxed = new std::function<void()>(std::move(fn));
    GSource* source = g_idle_source_new();
    // An idle source would otherwise wait behind GTK's layout and drawing; at default priority,
    // answers and events are not held up by a busy window.
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(
        source,
        [](gpointer p) -> gboolean {
            (*static_cast<std::function<void()>*>(p))();
            return G_SOURCE_REMOVE;
        },
        boxed, [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
    g_source_attach(source, g_main_context_default());
    // The context holds its own reference once the source is attached, so this one can go.
    g_source_unref(source);
}

// Builds the policy that on_scheme_request sends with the files. The hashes bring their own
// quotes: "'sha256-x'" gives "script-src 'self' 'sha256-x'". An inline script of the entry page
// without a hash here is blocked, while inline styles are allowed.
std::string content_security_policy(const std::vector<std::string>& script_hashes,
                                    const std::string& font_css_host, const std::string& font_files_host) {
    std::string scripts = "'self'";
    for (const auto& h : script_hashes) scripts += " " + h;
    return "default-src 'self'; script-src " + scripts + "; style-src 'self' 'unsafe-inline' " + font_css_host +
           "; font-src 'self' data: " + font_files_host +
           "; img-src 'self' data: blob:; media-src 'self' data: blob:; connect-src 'self' data: blob:; "
           "worker-src 'self' blob:; frame-src 'none'; child-src 'none'; object-src 'none'; base-uri 'none'; "
           "form-action 'none'";
}

// ---- the application handle -------------------------------------------------------------

void HostApp::emit(std::string_view event, const Json& payload) {
    // The name is copied and the payload made into text on the calling thread, since the caller's
    // data may be gone when the queued call runs.
    std::string name(event);
    std::string text = to_json_text(payload);
    // The shared pointer keeps this object alive while the call waits. state_ is tested inside the
    // call and not here, because run_host may end and detach in between.
    auto self = shared_from_this();
    run_on_main([self, name, text] {
        if (self->state_) self->state_->emit_to_page(name, text);
    });
}

void HostApp::request_exit(int code) {
    auto self = shared_from_this();
    run_on_main([self, code] {
        if (self->state_) self->state_->end(code);
    });
}

// ---- host state -------------------------------------------------------------------------

bool HostState::page_is_local() const {
    // view is null once the window is destroyed, and the address is null before the first load;
    // both count as not local. Comparing origins leaves path and query out, so each page of the
    // program passes.
    if (!view) return false;
    const char* uri = webkit_web_view_get_uri(view);
    return uri && origin_of(uri) == kOrigin;
}

// An entry may exist with an empty set after its last listener has gone, so finding the name is
// not enough.
bool HostState::has_listeners(const std::string& event) const {
    auto it = listeners.find(event);
    return it != listeners.end() && !it->second.empty();
}

void HostState::emit_to_page(const std::string& event, const std::string& payload_json) {
    // An event without a listener, or for a page of another origin, is dropped here, so callers
    // need not test first.
    if (window_gone || !view || !page_is_local() || !has_listeners(event)) return;
    // The name is encoded as a JSON string, which is also a JavaScript literal; payload_json goes
    // in as it is and must already be JSON. Name "a" and payload null end in _emit("a",null). The
    // && makes the script do nothing on a page that lacks the object.
    std::string script = "window.__GANTRIX__&&window.__GANTRIX__._emit(" + to_json_text(Json(event)) + "," +
                         payload_json + ");";
    webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

// A local page that listens for the close event is asked and decides: the window stays open until
// the page calls the destroy command. Without such a listener the window is destroyed at once, and
// on_destroy then ends the loop.
void HostState::close_requested() {
    if (window_gone) return;
    if (page_is_local() && has_listeners(kCloseRequestedEvent)) {
        emit_to_page(kCloseRequestedEvent, "null");
        return;
    }
    gtk_widget_destroy(window);
}

void HostState::end(int code) {
    // The first call sets the exit code. After end(3), destroying the window calls end(0) through
    // on_destroy, and the code stays 3.
    if (ending) return;
    ending = true;
    exit_code = code;
    if (loop) g_main_loop_quit(loop);
}

namespace {

// ---- answers to the page ----------------------------------------------------------------

class ReplyResponder : public Responder {
public:
    // Takes its own references, since WebKit's are good only for the signal and the answer may
    // come much later from another thread.
    ReplyResponder(WebKitScriptMessageReply* reply, JSCContext* ctx)
        : reply_(webkit_script_message_reply_ref(reply)), ctx_(JSC_CONTEXT(g_object_ref(ctx))) {}
    ~ReplyResponder() override {
        // The reply object must be released on the main thread.
        auto* reply = reply_;
        // The members are copied to locals because this object is gone by the time a queued
        // function runs.
        auto* ctx = ctx_;
        run_on_main([reply, ctx] {
            webkit_script_message_reply_unref(reply);
            g_object_unref(ctx);
        });
    }

protected:
    // The first character tells the page how the command ended: '1' comes before the result's JSON
    // and '0' before an error text, so a null result is sent as "1null".
    void deliver_ok(std::string json_text) override { deliver('1' + json_text); }
    void deliver_fail(std::string text) override { deliver('0' + text); }
    // Valid UTF-8 text goes as it is, without JSON encoding on either side, alone in an array
    // (the array tells it from the other answers without a copy of the text behind a prefix).
    void deliver_ok_text(std::string text) override {
        // A JavaScript string is made from UTF-8 here, so other bytes take the JSON way and arrive
        // as an ordinary '1' answer.
        if (!valid_utf8(text)) {
            deliver_ok(to_json_text(Json(text)));
            return;
        }
        deliver(std::move(text), true);
    }

private:
    // Sends one answer on the main thread. It takes extra references for the queued function, as
    // the responder may be destroyed before that runs; the function releases them at its end.
    void deliver(std::string text, bool in_array = false) {
        auto* reply = webkit_script_message_reply_ref(reply_);
        auto* ctx = JSC_CONTEXT(g_object_ref(ctx_));
        run_on_main([reply, ctx, in_array, text = std::move(text)] {
            // The bytes borrow the function's text without a copy and are released before the text
            // goes. The length goes with them, so a null character inside does not cut the answer
            // short.
            GBytes* bytes = g_bytes_new_static(text.data(), text.size());
            JSCValue* value = jsc_value_new_string_from_bytes(ctx, bytes);
            g_bytes_unref(bytes);
            if (in_array) {
                GPtrArray* items = g_ptr_array_new();
                g_ptr_array_add(items, value);
                JSCValue* array = jsc_value_new_array_from_garray(ctx, items);
                g_ptr_array_unref(items);
                // The pointer array has no free function, so releasing it leaves the value alone
                // and its reference is dropped here; the JavaScript array keeps the string.
                g_object_unref(value);
                value = array;
            }
            webkit_script_message_reply_return_value(reply, value);
            g_object_unref(value);
            webkit_script_message_reply_unref(reply);
            g_object_unref(ctx);
        });
    }

    WebKitScriptMessageReply* reply_;
    JSCContext* ctx_;
};

// Reads a property that must be a string. If it is missing or of another type, the result is empty
// and present is false, so the caller can tell that from a real empty string.
std::string js_string_property(JSCValue* obj, const char* name, bool* present) {
    std::string out;
    *present = false;
    if (!jsc_value_object_has_property(obj, name)) return out;
    JSCValue* v = jsc_value_object_get_property(obj, name);
    if (jsc_value_is_string(v)) {
        char* s = jsc_value_to_string(v);
        out = s;
        g_free(s);
        *present = true;
    }
    g_object_unref(v);
    return out;
}

// Takes one request from the page through reading, permission check and argument parsing to its
// handler. It returns TRUE on each path to tell WebKit that the reply is dealt with here; the
// answer itself may come later through the shared responder.
gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer data) {
    auto* state = static_cast<HostState*>(data);
    // Answers are made in the message's own context: a context of our own would keep
    // WebDriver automation from starting.
    auto responder = std::make_shared<ReplyResponder>(reply, jsc_value_get_context(message));
    // The origin comes from the view's present address and not from the message, which the page
    // writes itself.
    const PageOrigin origin = state->page_is_local() ? PageOrigin::Local : PageOrigin::Foreign;

    bool has_cmd = false, has_args = false;
    std::string cmd, args_text;
    if (jsc_value_is_string(message)) {
        // "<command>\n<arguments as JSON>"
        GBytes* bytes = jsc_value_to_string_as_bytes(message);
        gsize size = 0;
        const char* text = static_cast<const char*>(g_bytes_get_data(bytes, &size));
        std::string_view whole(text ? text : "", size);
        // The split is at the first newline, so later ones stay in the arguments: the text "ping"
        // and "{}" with a newline between gives command "ping" and arguments "{}". A string
        // without a newline leaves has_cmd false and is answered as invalid.
        std::size_t line = whole.find('\n');
        if (line != std::string_view::npos) {
            cmd.assign(whole.substr(0, line));
            args_text.assign(whole.substr(line + 1));
            has_cmd = has_args = true;
        }
        g_bytes_unref(bytes);
    } else if (jsc_value_is_object(message)) {
        // The object form carries the arguments as JSON text in args or, when that is not a
        // string, as bytes in body.
        cmd = js_string_property(message, "cmd", &has_cmd);
        args_text = js_string_property(message, "args", &has_args);
    }
    if (!has_cmd) {
        responder->fail("invalid request");
        return TRUE;
    }
    // The permission is checked before the arguments are parsed, so a refused command gets the
    // refusal whatever its arguments are.
    if (auto refusal = check_request(state->context.permissions, origin, state->context.config.window.label, cmd)) {
        responder->fail(*refusal);
        return TRUE;
    }

    Request request;
    request.command = cmd;
    request.responder = responder;
    request.app = state->app;
    if (has_args) {
        try {
            request.body = parse_json(args_text);
        } catch (const Failure& e) {
            responder->fail(std::string("invalid request: the arguments are not JSON: ") + e.what());
            return TRUE;
        }
    } else if (jsc_value_object_has_property(message, "body")) {
        JSCValue* body = jsc_value_object_get_property(message, "body");
        Bytes bytes;
        // A body that is not a typed array becomes an empty byte body; a message with neither args
        // nor body leaves the request's body as it was made.
        if (jsc_value_is_typed_array(body)) {
            gsize length = 0;
            auto* p = static_cast<const std::uint8_t*>(jsc_value_typed_array_get_data(body, &length));
            // The bytes are copied because they belong to a buffer of the page, which may change
            // or go away after this callback.
            bytes.assign(p, p + length);
        }
        g_object_unref(body);
        request.body = std::move(bytes);
    }

    if (cmd.rfind("plugin:", 0) == 0) {
        // check_request has already refused plugin names outside the grant, so a name not found
        // here is granted but has no handler.
        if (!dispatch_framework(*state, cmd, request.body, responder)) responder->fail(command_not_found(cmd));
        return TRUE;
    }
    if (!state->router->route(request)) responder->fail(command_not_found(cmd));
    return TRUE;
}

// ---- the asset scheme -------------------------------------------------------------------

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    // Answers one load from the embedded table, unpacking the file anew for each request. The root
    // path stands for the entry page.
    auto* state = static_cast<HostState*>(data);
    std::string path = webkit_uri_scheme_request_get_path(request) ? webkit_uri_scheme_request_get_path(request) : "";
    if (path.empty() || path == "/") path = "/index.html";
    const AssetEntry* entry = state->context.assets->find(path);
    std::optional<std::string> body;
    if (entry) body = decompress(*entry);
    // A damaged file is reported in the same way as a missing one, and no part of it is sent.
    if (!entry || !body) {
        GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found: %s", path.c_str());
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    // WebKit reads the stream after this function has returned, so the text moves to the heap. The
    // bytes point into it, and their free function deletes it when the last reader lets go.
    auto* owned = new std::string(std::move(*body));
    GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                               [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    // The table holds a view, which need not end in a null character; the C functions need one
    // that does.
    std::string mime(entry->mime);
    webkit_uri_scheme_response_set_content_type(response, mime.c_str());
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Security-Policy", state->csp.c_str());
    // Set with the headers too: once headers are given, they replace the response's content type.
    soup_message_headers_append(headers, "Content-Type", mime.c_str());
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    // The response takes over the headers, so they are not freed below. The other objects are held
    // by those that use them, and their local references are dropped.
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

// ---- navigation ------------------------------------------------------------------------

void open_externally(HostState* state, const std::string& uri) {
    // An address outside the opener's scope is dropped without a message; the link then simply
    // does nothing.
    if (!url_in_scope(state->context.permissions, uri)) return;
    const ArgsBody args = Json{{"url", uri}};
    // No page request waits for this result, so both kinds of answer are thrown away.
    struct Silent : Responder {
        void deliver_ok(std::string) override {}
        void deliver_fail(std::string) override {}
    };
    dispatch_framework(*state, "plugin:opener|open_url", args, std::make_shared<Silent>());
}

// Decides where a navigation goes. Within the program's origin it is let through in the same view;
// other addresses are ignored here and, after a user's click or key, handed to open_externally.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
    auto* state = static_cast<HostState*>(data);
    // FALSE leaves the decision about a response to WebKit. The cast below needs this return, as a
    // response decision is not a navigation one.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    std::string uri = webkit_uri_request_get_uri(request) ? webkit_uri_request_get_uri(request) : "";
    // A request for a new window fails this test even for the program's own origin, so it is not
    // opened in the view.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && origin_of(uri) == kOrigin) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    // The window never leaves the program's origin; a followed link opens in the system's program.
    if (webkit_navigation_action_is_user_gesture(action)) open_externally(state, uri);
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// Null tells WebKit that no view was made, so a script's attempt to open a window gets none.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// Runs a script file in the page as the body of an async function, so it may use await and return.
// The returned value is written to the output file as JSON; if the script throws, the file gets an
// object with an error text instead.
void run_dev_script(HostState& state) {
    std::ifstream in(state.options.dev_script, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The result arrives after this function has returned, so the path is copied to the heap; the
    // callback takes it into a unique_ptr, which frees it.
    auto* out = new std::string(state.options.dev_script_out);
    webkit_web_view_call_async_javascript_function(
        state.view, body.c_str(), static_cast<gssize>(body.size()), nullptr, nullptr, nullptr, nullptr,
        [](GObject* view, GAsyncResult* result, gpointer data) {
            std::unique_ptr<std::string> path(static_cast<std::string*>(data));
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
            std::string text;
            if (value) {
                char* json = jsc_value_to_json(value, 0);
                // A result that has no JSON form is written as null, so the file is not left
                // empty.
                text = json ? json : "null";
                g_free(json);
                g_object_unref(value);
            } else {
                Json failure = Json::object();
                failure["error"] = error ? error->message : "failed";
                text = to_json_text(failure);
                if (error) g_error_free(error);
            }
            std::ofstream(*path, std::ios::binary | std::ios::trunc) << text;
        },
        out);
}

// Clearing at commit and not at the end of the load keeps the listeners that the new page
// registers while it is loading.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* state = static_cast<HostState*>(data);
    // A new document starts without listeners.
    if (event == WEBKIT_LOAD_COMMITTED) state->listeners.clear();
    if (event == WEBKIT_LOAD_FINISHED && !state->options.dev_script.empty()) {
        run_dev_script(*state);
        state->options.dev_script.clear();  // once, for the first page
    }
}

// ---- the window -------------------------------------------------------------------------

gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data) {
    auto* state = static_cast<HostState*>(data);
    if (state->page_is_local() && state->has_listeners(kCloseRequestedEvent)) {
        state->emit_to_page(kCloseRequestedEvent, "null");
        return TRUE;
    }
    return FALSE;
}

void on_destroy(GtkWidget*, gpointer data) {
    auto* state = static_cast<HostState*>(data);
    // The window pointer keeps its old value, so this flag is what later code has to test. The
    // view was the window's child and goes with it, hence the null.
    state->window_gone = true;
    state->view = nullptr;
    state->end(0);
}

// Maximizing and restoring also count as a resize for the page. FALSE lets GTK go on with the
// event.
gboolean on_window_state(GtkWidget*, GdkEventWindowState*, gpointer data) {
    static_cast<HostState*>(data)->emit_to_page(kResizeEvent, "null");
    return FALSE;
}

// This also runs before the page has loaded; emit_to_page drops those events because nobody
// listens yet.
void on_size_allocate(GtkWidget*, GdkRectangle*, gpointer data) {
    static_cast<HostState*>(data)->emit_to_page(kResizeEvent, "null");
}

// Gives the driver the window's own view instead of a new one; that view was created as controlled
// by automation.
WebKitWebView* on_automation_create_web_view(WebKitAutomationSession*, gpointer data) {
    return static_cast<HostState*>(data)->view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto* state = static_cast<HostState*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, state->context.package.name.c_str());
    webkit_application_info_set_version(info, 1, 0, 1);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    // The session asks for its view through this signal, so it is connected as soon as the session
    // starts.
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), state);
}

// Makes the context that holds the view's storage, the file scheme and the web-process module.
// These have to be in place before the view exists. The caller owns the result, and state must
// outlive it, since the callbacks keep its address.
WebKitWebContext* make_web_context(HostState& state) {
    auto data_dir = (app_data_path() / "webview").string();
    const char* cache_home = g_get_user_cache_dir();
    auto cache_dir = std::string(cache_home) + "/" + kBundleIdentifier + "/webview";
    WebKitWebsiteDataManager* manager = WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data_dir.c_str(),
                     "base-cache-directory", cache_dir.c_str(), nullptr));
    WebKitWebContext* ctx = webkit_web_context_new_with_website_data_manager(manager);
    // The context holds its own reference to the manager.
    g_object_unref(manager);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(ctx);
    // The scheme is made known as secure, so WebKit does not treat its files as mixed content, and
    // as one that CORS requests may use.
    webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
    webkit_web_context_register_uri_scheme(ctx, kScheme, on_scheme_request, &state, nullptr);
    {
        // The program's web-process module, written from the executable to the cache folder; with the
        // developer commands on, their folder beside the executable, which holds theirs and a copy of it.
        std::optional<std::filesystem::path> dir;
        if (state.options.dev_commands) {
            std::error_code ec;
            auto beside = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "dev-web-extension";
            // When the link cannot be read, the path beside the executable becomes relative;
            // testing ec first keeps a folder of that name in the working directory from being
            // used.
            if (!ec && std::filesystem::is_directory(beside, ec)) dir = beside;
        } else {
            dir = place_web_extension(std::string(cache_home) + "/" + kBundleIdentifier + "/web-extension",
                                      web_extension_module());
        }
        // Without a folder the web process starts without a module, and the program still runs.
        if (dir) webkit_web_context_set_web_extensions_directory(ctx, dir->c_str());
    }
    if (state.options.automation) {
        webkit_web_context_set_automation_allowed(ctx, TRUE);
        g_signal_connect(ctx, "automation-started", G_CALLBACK(on_automation_started), &state);
    }
    return ctx;
}

}  // namespace

// Builds the window, runs the main loop until the program ends and returns the exit code, or 101
// when there is no display. router and runtime are borrowed and must live until it returns.
int run_host(AppContext context, Router& router, Runtime& runtime, const HostOptions& options) {
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "error while running the application: cannot open the display\n");
        return 101;
    }
    // The callbacks below get this object's address, so the window has to be gone before the
    // function returns; the last lines see to that.
    HostState state;
    state.context = std::move(context);
    state.router = &router;
    state.runtime = &runtime;
    state.options = options;
    state.app = std::make_shared<HostApp>(&state);
    std::vector<std::string> hashes(state.context.assets->script_hashes.begin(),
                                    state.context.assets->script_hashes.end());
    const Settings settings = Settings::get();
    state.csp = content_security_policy(hashes, settings.font_css_host, settings.font_files_host);
    state.web_context = make_web_context(state);
    // Comes after GTK and the context have started without GL and before the view is made, whose
    // web process inherits the environment as it then is.
    restore_window_only();

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // The page script goes into the top frame of the program's own pages alone, and at document
    // start, so that it runs before the page's scripts. The pattern has to agree with kOrigin.
    const char* allow[] = {"gantrix://localhost/*", nullptr};
    WebKitUserScript* script =
        webkit_user_script_new(kPageScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    // The signal is connected before the handler is registered, so that no message can arrive
    // unheard. The part after "::" must be the name registered on the next line.
    g_signal_connect(content, "script-message-with-reply-received::gantrix", G_CALLBACK(on_message), &state);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "gantrix", nullptr);

    // These properties can be set only while the view is being made, so they are passed here and
    // not by later calls.
    state.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", state.web_context,
                                              "user-content-manager", content, "is-controlled-by-automation",
                                              options.automation ? TRUE : FALSE, nullptr));
    g_object_unref(content);
    WebKitSettings* web_settings = webkit_web_view_get_settings(state.view);
    webkit_settings_set_enable_javascript(web_settings, TRUE);
    if (options.draw_without_gl) {
        webkit_settings_set_hardware_acceleration_policy(web_settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    if (g_getenv("GANTRIX_CONSOLE_TO_STDOUT")) webkit_settings_set_enable_write_console_messages_to_stdout(web_settings, TRUE);
    g_signal_connect(state.view, "decide-policy", G_CALLBACK(on_decide_policy), &state);
    g_signal_connect(state.view, "create", G_CALLBACK(on_create), &state);
    g_signal_connect(state.view, "load-changed", G_CALLBACK(on_load_changed), &state);

    const auto& ws = state.context.config.window;
    state.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(state.window), ws.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(state.window), ws.width, ws.height);
    gtk_window_set_decorated(GTK_WINDOW(state.window), ws.decorations ? TRUE : FALSE);
    // The window takes ownership of the view, so destroying the window also ends the view.
    gtk_container_add(GTK_CONTAINER(state.window), GTK_WIDGET(state.view));
    g_signal_connect(state.window, "delete-event", G_CALLBACK(on_delete_event), &state);
    g_signal_connect(state.window, "destroy", G_CALLBACK(on_destroy), &state);
    g_signal_connect(state.window, "window-state-event", G_CALLBACK(on_window_state), &state);
    g_signal_connect(state.window, "size-allocate", G_CALLBACK(on_size_allocate), &state);
    // Asked for before the window is shown, so it appears maximized; the default size is what it
    // goes back to when restored.
    if (ws.maximized) gtk_window_maximize(GTK_WINDOW(state.window));

    std::string start = std::string(kOrigin) + "/" + ws.start_page;
    // The first load comes after the handlers are connected, as it passes through on_decide_policy
    // and on_scheme_request like later ones.
    webkit_web_view_load_uri(state.view, start.c_str());
    gtk_widget_show_all(state.window);
    gtk_widget_grab_focus(GTK_WIDGET(state.view));

    state.loop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(state.loop);
    g_main_loop_unref(state.loop);
    state.loop = nullptr;

    // Detached first, so that a HostApp still held by a task finds no state and its emit or exit
    // request does nothing.
    state.app->detach();
    // If the user closed the window, it is already gone. After end or request_exit it is destroyed
    // here while state still exists; on_destroy then calls end(0), which leaves the exit code as
    // it was.
    if (!state.window_gone && state.window) gtk_widget_destroy(state.window);
    g_object_unref(state.web_context);
    return state.exit_code;
}

}  // namespace gx::host
