#pragma once
#include <filesystem>
#include <string>

namespace gx {

// Build settings: compiled-in defaults, each overridable by an environment variable
// so that tests can point the program at loopback servers.
struct Settings {
    std::string shop_api_base;      // GANTRIX_SHOP_API_BASE
    std::string manifest_host;      // GANTRIX_MANIFEST_HOST
    std::string update_endpoint;    // GANTRIX_UPDATE_ENDPOINT
    std::string update_pubkey;      // GANTRIX_UPDATE_PUBKEY (minisign public key, Base64)
    std::string ca_file;            // GANTRIX_CA_FILE (extra trusted CA; empty: none)
    long shop_timeout_seconds = 30;  // GANTRIX_SHOP_TIMEOUT_SECONDS: the whole of one shop request
    long http_stall_seconds = 30;   // GANTRIX_HTTP_STALL_SECONDS: a download that stalls this long fails
    std::string font_css_host;      // GANTRIX_FONT_CSS_HOST
    std::string font_files_host;    // GANTRIX_FONT_FILES_HOST
    std::filesystem::path data_root;  // XDG_DATA_HOME, else ~/.local/share

    // Read from the environment at each call and answered as a copy: tests change the
    // environment between cases, and no reader holds anything that a later call frees.
    static Settings get();
};

}  // namespace gx
