// A web-process module loaded only with the developer commands on: it gives the page
// window.__gantrixCollectGarbage(), a full synchronous collection of the page's JavaScript heap,
// so that a test can tell a view that is gone from one that something still holds, and
// window.__gantrixMemoryStatistics(), the sizes of the page's heap and of the web process's malloc,
// so that a benchmark can tell memory the page holds from memory the allocator keeps.
#include <JavaScriptCore/JavaScript.h>
#include <malloc.h>
#include <webkit2/webkit-web-extension.h>

// Exported by JavaScriptCore for debugging, not declared in its public headers.
extern void JSSynchronousGarbageCollectForDebugging(JSContextRef ctx);
extern JSObjectRef JSGetMemoryUsageStatistics(JSContextRef ctx);

static JSValueRef collect(JSContextRef ctx, JSObjectRef function, JSObjectRef self, size_t argc,
                          const JSValueRef argv[], JSValueRef* exception) {
    (void)function; (void)self; (void)argc; (void)argv; (void)exception;
    JSSynchronousGarbageCollectForDebugging(ctx);
    return JSValueMakeUndefined(ctx);
}

static void set_number(JSContextRef ctx, JSObjectRef object, const char* key, double value) {
    JSStringRef name = JSStringCreateWithUTF8CString(key);
    JSObjectSetProperty(ctx, object, name, JSValueMakeNumber(ctx, value), kJSPropertyAttributeNone, NULL);
    JSStringRelease(name);
}

// The heap's statistics (heapSize, heapCapacity, extraMemorySize, objectCount, ...) with malloc's
// bytes in use, free in its arenas and mapped on their own.
static JSValueRef statistics(JSContextRef ctx, JSObjectRef function, JSObjectRef self, size_t argc,
                             const JSValueRef argv[], JSValueRef* exception) {
    (void)function; (void)self; (void)argc; (void)argv; (void)exception;
    JSObjectRef out = JSGetMemoryUsageStatistics(ctx);
    struct mallinfo2 info = mallinfo2();
    set_number(ctx, out, "mallocInUse", (double)info.uordblks);
    set_number(ctx, out, "mallocFree", (double)info.fordblks);
    set_number(ctx, out, "mallocMapped", (double)info.hblkhd);
    return out;
}

static void add_function(JSContextRef ctx, const char* key, JSObjectCallAsFunctionCallback fn) {
    JSStringRef name = JSStringCreateWithUTF8CString(key);
    JSObjectSetProperty(ctx, JSContextGetGlobalObject(ctx), name, JSObjectMakeFunctionWithCallback(ctx, name, fn),
                        kJSPropertyAttributeDontEnum, NULL);
    JSStringRelease(name);
}

static void on_window_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer data) {
    (void)page; (void)data;
    if (!webkit_frame_is_main_frame(frame)) return;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    JSGlobalContextRef ctx = webkit_frame_get_javascript_context_for_script_world(frame, world);
    G_GNUC_END_IGNORE_DEPRECATIONS
    add_function(ctx, "__gantrixCollectGarbage", collect);
    add_function(ctx, "__gantrixMemoryStatistics", statistics);
}

G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
    (void)extension;
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(on_window_cleared), NULL);
}
