/*
 * Joins the areas' own functions into two entry points, one that fills a router with the program's
 * commands and one that clears the leftovers of interrupted writes from the data folder.
 */
#include "all_commands.hpp"

#include "app/app_info.hpp"
#include "core/app_data.hpp"
#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "resourcepack/pack_zip.hpp"
#include "resourcepack/pack_store.hpp"
#include "sftp/known_hosts.hpp"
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

void remove_stale_temporaries_of_data_folder() {
    // One try block spans all steps, so a Failure from any of them ends the cleaning there and
    // skips the rest; other exceptions pass on to the caller.
    try {
        // Comes first because the paths of the texture packs and structures are built from this
        // folder.
        const std::filesystem::path app = ensure_app_data_dir();
        for (const auto& store : {profile_store_path(), known_hosts_path(), rp::texture_pack_store_path(app)}) {
            remove_stale_temporaries_unlocked(store);
        }
        structures::remove_stale_structure_temporaries(app / "structures");
        rp::remove_stale_import_stages(app / "texture-packs");
    } catch (const Failure&) {
        // No data folder: nothing to clean.
    }
}

}  // namespace gx
