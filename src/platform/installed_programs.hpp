#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

// The installed-programs registry: JSON files, each an array of entries
// {"DisplayName": text, "UninstallString": text}, written by the installer.
// They are searched in this order:
//   1. the user's file:  $XDG_DATA_HOME/gantrix-installed-programs.json
//                        (~/.local/share when XDG_DATA_HOME is not set),
//                        or the file named by GANTRIX_USER_INSTALLED_PROGRAMS;
//   2. the system file:  /etc/gantrix/installed-programs.json,
//                        or the file named by GANTRIX_SYSTEM_INSTALLED_PROGRAMS.
std::vector<std::filesystem::path> installed_programs_files();

// The UninstallString of the first entry whose DisplayName equals the name exactly and
// that has an UninstallString. A file that cannot be read or parsed, an element that is
// not an object and a value that is not a text are passed over silently.
std::optional<std::string> find_uninstall_string(std::string_view display_name);

}  // namespace gx
