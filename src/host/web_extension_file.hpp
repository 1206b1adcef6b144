#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace gx::host {

// The program's web-process module, held in the executable.
std::string_view web_extension_module();

// Makes `dir`, a folder of this user's alone (made 0700), hold the module `bytes`, rewritten whole when
// the file there differs; answers the folder, or nothing when that cannot be done (the page then goes
// without the module).
std::optional<std::filesystem::path> place_web_extension(const std::filesystem::path& dir, std::string_view bytes);

}  // namespace gx::host
