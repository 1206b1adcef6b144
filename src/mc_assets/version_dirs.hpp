#pragma once
#include <filesystem>
#include <string_view>

namespace gx::mc_assets {

// The "mc-assets" folder of the application-data folder.
std::filesystem::path mc_assets_root();

// The folder of a version (trimmed, checked with check_safe_name); nothing is created or tested.
std::filesystem::path mc_assets_version_dir(std::string_view version);
std::filesystem::path version_dir_in(const std::filesystem::path& root, std::string_view version);

// The same folder, which must hold the ".complete" marker of a finished preparation.
std::filesystem::path ensure_assets_ready(std::string_view version);
std::filesystem::path ensure_assets_ready_in(const std::filesystem::path& root, std::string_view version);

}  // namespace gx::mc_assets
