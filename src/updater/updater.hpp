#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/json.hpp"

namespace gx::updater {

// The platform entry of the release manifest that this build installs.
inline constexpr const char* kUpdatePlatform = "linux-x86_64";

struct UpdateOffer {
    long rid = 0;
    std::string current_version;
    std::string version;
    std::string date;
    std::optional<std::string> body;
    Json raw;
    std::string url;
    std::string signature;  // Base64 of the .minisig file; empty when the entry has none
};

// -1, 0 or 1; versions are "MAJOR.MINOR.PATCH" with an optional "-pre" and "+build".
// Throws Failure for a text that is not such a version.
int compare_versions(const std::string& a, const std::string& b);

// Reads the release manifest: nothing when it offers no newer version than `current`.
// Throws Failure when the manifest is unreadable or has no usable entry for this platform.
std::optional<UpdateOffer> read_release_manifest(const std::string& text, const std::string& current);

// Fetches the manifest from the endpoint and keeps a newer release under a new rid.
// ca_file: an extra trusted CA (empty: the system's only).
std::optional<UpdateOffer> check_for_update(const std::string& endpoint, const std::string& current,
                                            const std::string& ca_file);

// The release kept by check_for_update.
std::optional<UpdateOffer> pending_update(long rid);

// Downloads the installer, sending {event, data} progress events, refuses it unless its minisign
// signature verifies with the public key, and writes it (executable) into `dir`. Answers its path.
std::filesystem::path download_verified(const UpdateOffer& offer, const std::string& public_key,
                                        const std::filesystem::path& dir, const std::string& ca_file,
                                        const std::function<void(const Json&)>& on_event);

}  // namespace gx::updater
