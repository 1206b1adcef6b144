#pragma once
#include <filesystem>

namespace gx {

inline constexpr const char* kBundleIdentifier = "com.velmor.gantrix";

// The application-data folder (data root + bundle identifier), without creating it.
std::filesystem::path app_data_path();

// The same folder, created when missing; throws Failure with the system's text when it cannot be.
std::filesystem::path ensure_app_data_dir();

}  // namespace gx
