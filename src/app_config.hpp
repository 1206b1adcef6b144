#pragma once
#include "host/context.hpp"

namespace gx {

// The configuration of this program's window, built from the compiled-in settings.
AppContext build_app_context(const host::AssetTable& assets);

// The grant of the window "main".
host::PermissionTable main_window_permissions();

}  // namespace gx
