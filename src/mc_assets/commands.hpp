#pragma once

namespace gx {
class Router;

// rp_list_mc_versions and rp_prepare_version.
void register_mc_assets_commands(Router& router);
}  // namespace gx
