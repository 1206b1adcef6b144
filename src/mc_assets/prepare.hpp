#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/http.hpp"
#include "core/json.hpp"

namespace gx::mc_assets {

// The "_files.json" record of a version folder.
struct CachedVersion {
    bool item_definitions = false;
    std::map<std::string, std::pair<std::uint32_t, std::uint64_t>> files;  // name -> (CRC-32, size)
};

struct PackVersion {
    std::int64_t format = 0;
    std::optional<std::int64_t> minor;
};

using ProgressSink = std::function<void(const Json& payload)>;

// Where a preparation reads from and writes to.
struct PrepareContext {
    std::filesystem::path root;  // the "mc-assets" folder
    std::string manifest_url;
    HttpClient metadata_client;  // manifest and version data
    HttpClient archive_client;   // ranged requests of the client archive
    ProgressSink progress;       // may be empty
};

// The version manifest's address for a launcher-metadata origin.
std::string manifest_url_for(const std::string& host);
// The context of the settings: app-data folder, manifest host, CA and limits.
PrepareContext context_from_settings(ProgressSink progress);

// Parses the version manifest into (id, type) pairs, in order; throws Failure with the parse text.
std::vector<std::pair<std::string, std::string>> parse_version_list(const std::string& body);
// Fetches and parses the manifest (texts of the version list).
std::vector<std::pair<std::string, std::string>> list_versions(const HttpClient& client, const std::string& url);

Json cached_version_json(const CachedVersion& record);
std::string cached_version_text(const CachedVersion& record);  // compact JSON, same content
std::optional<CachedVersion> parse_cached_version(const std::string& text);

PackVersion read_pack_version(const std::filesystem::path& version_json);

std::map<std::pair<std::uint32_t, std::uint64_t>, std::filesystem::path> collect_reusable_assets(
    const std::filesystem::path& root, const std::filesystem::path& version_dir);

CachedVersion download_version_assets(const PrepareContext& ctx, const std::string& version,
                                      const std::filesystem::path& version_dir);

// The whole preparation, serialised program-wide; answers the PreparedVersion object.
Json prepare_version(const PrepareContext& ctx, const std::string& version_argument);

Json progress_payload(const std::string& version, const std::string& phase, std::uint64_t done, std::uint64_t total);

}  // namespace gx::mc_assets
