/*
 * Places the data folder under the configured data root and creates it on request, turning system
 * errors into Failure.
 */
#include "core/app_data.hpp"

#include <system_error>

#include "core/failure.hpp"
#include "core/settings.hpp"

namespace gx {

std::filesystem::path app_data_path() { return Settings::get().data_root / kBundleIdentifier; }

std::filesystem::path ensure_app_data_dir() {
    auto dir = app_data_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw Failure(ec.message());
    // Ensures that a returned path really is a folder.
    if (!std::filesystem::is_directory(dir, ec)) throw Failure(std::make_error_code(std::errc::not_a_directory).message());
    return dir;
}

}  // namespace gx
