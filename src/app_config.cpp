/*
 * Puts together the context the program starts with: its identity, main window, updater, icons,
 * permissions and assets. The permissions come from a fixed table of command groups, flattened
 * into full command names, while the updater's endpoint and key come from the settings. The
 * context keeps only a pointer to the caller's asset table, so that table must outlive it.
 */
#include "app_config.hpp"

#include <vector>

#include "core/app_data.hpp"
#include "core/product.hpp"
#include "core/settings.hpp"

namespace gx {

namespace {

// Framework commands granted to the window, by group.
struct GrantedGroup {
    const char* group;
    std::vector<const char*> commands;
};

// A command left out here does not get into the window's allowed set. Short names may repeat
// between groups, as "new" does in image, menu and tray, because the group becomes part of the
// full name.
const std::vector<GrantedGroup> kGranted = {
    {"app", {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
             "supports_multiple_windows", "version", "framework_version"}},
    {"dialog", {"message", "open", "save"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new",
              "popup", "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu",
              "set_as_help_menu_for_nsapp", "set_as_window_menu", "set_as_windows_menu_for_nsapp",
              "set_checked", "set_enabled", "set_icon", "set_text", "text"}},
    {"opener", {"open_url", "reveal_item_in_dir"}},
    {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
              "resolve_directory"}},
    {"process", {"restart"}},
    {"resources", {"close"}},
    {"tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
              "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click",
              "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    {"updater", {"check", "download", "download_and_install", "install"}},
    {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
    {"window", {"activity_name", "available_monitors", "close", "current_monitor", "cursor_position",
                "destroy", "get_all_windows", "inner_position", "inner_size", "internal_toggle_maximize",
                "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused",
                "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable", "is_minimized",
                "is_resizable", "is_visible", "minimize", "monitor_from_point", "outer_position",
                "outer_size", "primary_monitor", "scale_factor", "scene_identifier", "start_dragging",
                "theme", "title", "toggle_maximize"}},
};

}  // namespace

host::PermissionTable main_window_permissions() {
    host::PermissionTable table;
    // Must stay equal to the label given to the window in build_app_context, the first value of
    // its WindowSettings.
    table.window_label = "main";
    for (const auto& [group, commands] : kGranted) {
        for (const char* command : commands) {
            // Builds names such as plugin:window|close, distinct from plugin:resources|close. The
            // std::string at the front makes + join text; two plain character pointers could not
            // be added.
            table.allowed.insert(std::string("plugin:") + group + "|" + command);
        }
    }
    // Only these four patterns are listed; other schemes, such as file:, have no entry.
    table.opener_allow = {"mailto:*", "tel:*", "http://*", "https://*"};
    return table;
}

AppContext build_app_context(const host::AssetTable& assets) {
    const Settings settings = Settings::get();
    AppContext ctx;
    // A reference into ctx, so the assignments below fill the context itself.
    auto& c = ctx.config;
    c.product_name = kProductName;
    c.version = kAppVersion;
    c.identifier = kBundleIdentifier;
    // The values are positional, so they must follow the order WindowSettings declares; the two
    // numbers are the size, 1280 by 800.
    c.window = WindowSettings{"main", "index.html", kProductName, 1280, 800, false, true};
    // The inner braces wrap the single endpoint in a list of its own.
    c.updater = UpdaterSettings{{settings.update_endpoint}, settings.update_pubkey, "passive"};
    c.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns", "icons/icon.ico"};
    ctx.package = PackageInfo{kProductName, kAppVersion};
    ctx.permissions = main_window_permissions();
    ctx.assets = &assets;
    return ctx;
}

}  // namespace gx
