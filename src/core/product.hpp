/*
 * Holds the program's name and version as compile-time string constants.
 */
#pragma once

namespace gx {

inline constexpr const char* kProductName = "ZUZOZIREROD";
inline constexpr const char* kAppVersion = "1.0.1";

}  // namespace gx
