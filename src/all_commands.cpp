#include "all_commands.hpp"

#include "app/app_info.hpp"
#include "profiles/profile_store.hpp"
#include "core/router.hpp"
#include "block_models/block_models.hpp"
#include "mc_assets/commands.hpp"
#include "deploy/embedded_plugins.hpp"
#include "rcon/rcon.hpp"
#include "resourcepack/commands.hpp"
#include "shop/shop.hpp"
#include "sftp/commands.hpp"
#include "structures/structures.hpp"

namespace gx {

void register_all_commands(Router& router) {
    // Each area adds its register_<area>_commands(router) here.
    register_deploy_commands(router);
    register_rcon_commands(router);
    register_shop_commands(router);
    register_sftp_commands(router);
    register_profile_commands(router);
    register_app_commands(router);
    register_mc_assets_commands(router);
    register_block_model_commands(router);
    register_structures_commands(router);
    register_resourcepack_commands(router);
}

}  // namespace gx
