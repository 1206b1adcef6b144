#pragma once
#include <string>
#include <vector>

#include "host/acl.hpp"
#include "host/asset_table.hpp"

namespace gx {

struct WindowSettings {
    std::string label;
    std::string start_page;
    std::string title;
    int width = 0;
    int height = 0;
    bool decorations = true;
    bool maximized = false;
};

struct UpdaterSettings {
    std::vector<std::string> endpoints;
    std::string pubkey;
    std::string install_mode;
};

// What the host runs with: the compiled-in configuration (nothing is read from a file at run
// time), the window's permissions and the embedded interface.
struct ApplicationConfiguration {
    std::string product_name;
    std::string version;
    std::string identifier;
    WindowSettings window;
    UpdaterSettings updater;
    std::vector<std::string> icons;
};

struct PackageInfo {
    std::string name;
    std::string version;
};

struct AppContext {
    ApplicationConfiguration config;
    PackageInfo package;
    host::PermissionTable permissions;
    const host::AssetTable* assets = nullptr;
};

}  // namespace gx
