#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "core/http.hpp"
#include "core/json.hpp"

namespace gx::rp {

struct DownloadContext {
    std::string manifest_url;
    HttpClient metadata;  // manifest and version data
    HttpClient archive;   // whole archives, capped
};

// The settings' manifest host, CA and time limits.
DownloadContext download_context_from_settings();

// DownloadResult {sha1, files_extracted}.
Json download_vanilla_assets(const DownloadContext& ctx, const std::optional<std::string>& version,
                             const std::filesystem::path& pack_dir);
Json download_pack(const DownloadContext& ctx, const std::string& url, const std::optional<std::string>& expected_sha1,
                   const std::filesystem::path& pack_dir);

}  // namespace gx::rp
