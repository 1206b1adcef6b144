// The program's web-process module: it gives the page window.__gantrixReleaseMemory(), which hands
// the memory the process's allocator keeps free back to the system. A 3D view's GL buffers are
// malloc'ed by the GL driver in many small blocks among blocks still in use; once freed they stay
// resident in the allocator's heap (hundreds of MB after a large structure) until trimmed.
// It also gives the interface's font lists their stand-ins before the page is first styled.
#include <JavaScriptCore/JavaScript.h>
#include <malloc.h>
#include <string.h>
#include <webkit2/webkit-web-extension.h>

#include "font_stand_ins.h"

static const char kPageOrigin[] = "gantrix://localhost/";

static JSValueRef release_memory(JSContextRef ctx, JSObjectRef function, JSObjectRef self, size_t argc,
                                 const JSValueRef argv[], JSValueRef* exception) {
    (void)function; (void)self; (void)argc; (void)argv; (void)exception;
    malloc_trim(0);
    return JSValueMakeUndefined(ctx);
}

static void on_window_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer data) {
    (void)page; (void)data;
    const char* uri = webkit_frame_get_uri(frame);
    if (!webkit_frame_is_main_frame(frame) || !uri || strncmp(uri, kPageOrigin, sizeof kPageOrigin - 1) != 0) return;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    JSGlobalContextRef ctx = webkit_frame_get_javascript_context_for_script_world(frame, world);
    G_GNUC_END_IGNORE_DEPRECATIONS
    JSStringRef name = JSStringCreateWithUTF8CString("__gantrixReleaseMemory");
    JSObjectSetProperty(ctx, JSContextGetGlobalObject(ctx), name, JSObjectMakeFunctionWithCallback(ctx, name, release_memory),
                        kJSPropertyAttributeDontEnum, NULL);
    JSStringRelease(name);
}

G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
    (void)extension;
    gx_use_font_stand_ins();
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(on_window_cleared), NULL);
}
