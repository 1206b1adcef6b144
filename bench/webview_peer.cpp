// The web view bench's peer: the least a program needs to show a page in the same web view and
// answer it. One window, one web view, a page with one word served from its own scheme, and one
// script-message handler with a reply that answers {size: n} with a text of n characters, alone in
// an array, as the program answers its text commands. Drawing is set up as the program sets it up
// on a machine without a GPU, so that the two differ only in what the program adds.
//
// WEBVIEW_PEER_SCRIPT: the body of an async function run once the page has loaded; its result is
// written as JSON to WEBVIEW_PEER_SCRIPT_OUT.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr const char* kPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>peer</title></head>"
    "<body><p>peer</p></body></html>";

bool has_gpu_render_node() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}

void on_scheme(WebKitURISchemeRequest* request, gpointer) {
    GInputStream* stream = g_memory_input_stream_new_from_data(kPage, static_cast<gssize>(std::char_traits<char>::length(kPage)), nullptr);
    webkit_uri_scheme_request_finish(request, stream, -1, "text/html");
    g_object_unref(stream);
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer) {
    JSCContext* ctx = jsc_value_get_context(message);
    long size = 0;
    if (jsc_value_is_object(message) && jsc_value_object_has_property(message, "size")) {
        JSCValue* v = jsc_value_object_get_property(message, "size");
        size = static_cast<long>(jsc_value_to_double(v));
        g_object_unref(v);
    }
    if (size < 0 || size > (1L << 28)) size = 0;
    std::string text(static_cast<size_t>(size), 'x');
    GBytes* bytes = g_bytes_new_static(text.data(), text.size());
    JSCValue* value = jsc_value_new_string_from_bytes(ctx, bytes);
    g_bytes_unref(bytes);
    GPtrArray* items = g_ptr_array_new();
    g_ptr_array_add(items, value);
    JSCValue* array = jsc_value_new_array_from_garray(ctx, items);
    g_ptr_array_unref(items);
    g_object_unref(value);
    webkit_script_message_reply_return_value(reply, array);
    g_object_unref(array);
    return TRUE;
}

void run_script(WebKitWebView* view) {
    const char* script = std::getenv("WEBVIEW_PEER_SCRIPT");
    const char* out = std::getenv("WEBVIEW_PEER_SCRIPT_OUT");
    if (!script || !out) return;
    std::ifstream in(script, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    webkit_web_view_call_async_javascript_function(
        view, body.c_str(), static_cast<gssize>(body.size()), nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
            std::string text = "{\"error\":\"failed\"}";
            if (value) {
                char* json = jsc_value_to_json(value, 0);
                text = json ? json : "null";
                g_free(json);
                g_object_unref(value);
            } else if (error) {
                g_error_free(error);
            }
            std::ofstream(static_cast<const char*>(data), std::ios::binary | std::ios::trunc) << text;
        },
        const_cast<char*>(out));
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    auto* ran = static_cast<bool*>(data);
    if (event != WEBKIT_LOAD_FINISHED || *ran) return;
    *ran = true;
    run_script(view);
}

}  // namespace

int main(int argc, char** argv) {
    const bool software = !has_gpu_render_node();
    if (software) {
        setenv("GDK_GL", "disable", 1);
        setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/dev/null", 1);
    }
    gtk_init(&argc, &argv);
    if (software) {
        unsetenv("GDK_GL");
        unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
    }

    WebKitWebContext* ctx = webkit_web_context_new();
    webkit_web_context_register_uri_scheme(ctx, "peer", on_scheme, nullptr, nullptr);
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    g_signal_connect(content, "script-message-with-reply-received::peer", G_CALLBACK(on_message), nullptr);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "peer", nullptr);
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", ctx, "user-content-manager", content, nullptr));
    g_object_unref(content);
    if (software) {
        webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    bool ran = false;
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &ran);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_uri(view, "peer://localhost/");
    gtk_widget_show_all(window);
    gtk_main();
    g_object_unref(ctx);
    return 0;
}
