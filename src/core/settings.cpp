/*
 * Builds a fresh Settings value by asking the environment for each field and falling back to a
 * built-in default. The helpers treat a variable that is set but empty like one that is unset, so
 * an override must hold some text to count. Fields are settled one by one: overriding the update
 * endpoint, for example, leaves the public key as it was.
 */
#include "core/settings.hpp"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace gx {

namespace {

constexpr const char* kDefaultShopApiBase = "https://shop.velmor.invalid";
constexpr const char* kDefaultManifestHost = "https://piston-meta.mojang.com";
constexpr const char* kDefaultUpdateEndpoint = "https://downloads.velmor.invalid/latest.json";
constexpr const char* kDefaultUpdatePubkey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgMThBQkQ4NEYyRTRFQzg2NgpSV1JteUU0dVQ5aXJHR2VWaVk4RjkxN2NxWHBjOFozdnlXaXp5ZFJXRDhSSGltT3RHRFE0V0RTaAo=";
constexpr const char* kDefaultFontCssHost = "https://fonts.googleapis.com";
constexpr const char* kDefaultFontFilesHost = "https://fonts.gstatic.com";

std::string env_or(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : std::string(fallback);
}

// A positive whole number of seconds, else the default.
long env_seconds(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    // The number must reach the end of the text and be above zero: "45" gives 45, while "45s", "0"
    // and "-5" give the fallback.
    return (end && *end == '\0' && n > 0) ? n : fallback;
}

std::filesystem::path home_dir() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    // The passwd record sits in storage that a later call may overwrite, so the folder name is
    // copied into the returned path at once.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

}  // namespace

Settings Settings::get() {
    Settings s;
    s.shop_api_base = env_or("GANTRIX_SHOP_API_BASE", kDefaultShopApiBase);
    s.manifest_host = env_or("GANTRIX_MANIFEST_HOST", kDefaultManifestHost);
    s.update_endpoint = env_or("GANTRIX_UPDATE_ENDPOINT", kDefaultUpdateEndpoint);
    s.update_pubkey = env_or("GANTRIX_UPDATE_PUBKEY", kDefaultUpdatePubkey);
    s.ca_file = env_or("GANTRIX_CA_FILE", "");
    // The fallback passed in is the member's own initial value, so the default of 30 seconds is
    // set in the header alone.
    s.http_stall_seconds = env_seconds("GANTRIX_HTTP_STALL_SECONDS", s.http_stall_seconds);
    s.shop_timeout_seconds = env_seconds("GANTRIX_SHOP_TIMEOUT_SECONDS", s.shop_timeout_seconds);
    s.font_css_host = env_or("GANTRIX_FONT_CSS_HOST", kDefaultFontCssHost);
    s.font_files_host = env_or("GANTRIX_FONT_FILES_HOST", kDefaultFontFilesHost);
    // A relative XDG_DATA_HOME is invalid and ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') {
        s.data_root = xdg;
    } else {
        // With HOME=/home/u this gives /home/u/.local/share.
        s.data_root = home_dir() / ".local" / "share";
    }
    return s;
}

}  // namespace gx
