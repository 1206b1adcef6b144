/*
 * Turns a version text into its folder below the assets root and, for readers, insists on a
 * finished preparation. Each path is built only after trimming and check_safe_name, so a raw
 * argument never reaches the file system.
 */
#include "mc_assets/version_dirs.hpp"

#include <system_error>

#include "core/app_data.hpp"
#include "core/failure.hpp"
#include "core/safe_name.hpp"

namespace gx::mc_assets {

std::filesystem::path mc_assets_root() { return app_data_path() / "mc-assets"; }

std::filesystem::path version_dir_in(const std::filesystem::path& root, std::string_view version) {
    return root / check_safe_name(trim_white_space(version));
}

std::filesystem::path mc_assets_version_dir(std::string_view version) {
    std::string trimmed = check_safe_name(trim_white_space(version));
    return mc_assets_root() / trimmed;
}

std::filesystem::path ensure_assets_ready_in(const std::filesystem::path& root, std::string_view version) {
    std::string trimmed = check_safe_name(trim_white_space(version));
    auto dir = root / trimmed;
    std::error_code ec;
    // Looks only at the marker, not at the folder's contents. An error while looking counts as not
    // ready, just like a missing marker.
    auto st = std::filesystem::symlink_status(dir / ".complete", ec);
    if (ec || !std::filesystem::exists(st)) throw Failure("Zasoby Minecrafta " + trimmed + " nie są jeszcze pobrane.");
    return dir;
}

std::filesystem::path ensure_assets_ready(std::string_view version) {
    std::string trimmed = check_safe_name(trim_white_space(version));
    return ensure_assets_ready_in(mc_assets_root(), trimmed);
}

}  // namespace gx::mc_assets
