// A web-process module loaded only with the developer commands on: it gives the page
// window.__gantrixCollectGarbage(), a full synchronous collection of the page's JavaScript heap,
// so that a test can tell a view that is gone from one that something still holds.
#include <JavaScriptCore/JavaScript.h>
#include <webkit2/webkit-web-extension.h>

// Exported by JavaScriptCore for debugging, not declared in its public headers.
extern void JSSynchronousGarbageCollectForDebugging(JSContextRef ctx);

static JSValueRef collect(JSContextRef ctx, JSObjectRef function, JSObjectRef self, size_t argc,
                          const JSValueRef argv[], JSValueRef* exception) {
    (void)function; (void)self; (void)argc; (void)argv; (void)exception;
    JSSynchronousGarbageCollectForDebugging(ctx);
    return JSValueMakeUndefined(ctx);
}

static void on_window_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer data) {
    (void)page; (void)data;
    if (!webkit_frame_is_main_frame(frame)) return;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    JSGlobalContextRef ctx = webkit_frame_get_javascript_context_for_script_world(frame, world);
    G_GNUC_END_IGNORE_DEPRECATIONS
    JSStringRef name = JSStringCreateWithUTF8CString("__gantrixCollectGarbage");
    JSObjectRef fn = JSObjectMakeFunctionWithCallback(ctx, name, collect);
    JSObjectSetProperty(ctx, JSContextGetGlobalObject(ctx), name, fn, kJSPropertyAttributeDontEnum, NULL);
    JSStringRelease(name);
}

G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
    (void)extension;
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(on_window_cleared), NULL);
}
