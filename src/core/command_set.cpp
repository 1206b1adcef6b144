/*
 * Holds the fixed table of command names, each marked Sync or Async, and answers lookups in it.
 * command_set hands out a view of the whole table, and command_kind walks the same table and
 * returns the kind of an exact match, or nothing. The table is a compile-time constant, so the
 * view stays valid for the whole run and threads can read it without a lock.
 */
#include "core/command_set.hpp"

#include <array>

namespace gx {

namespace {

constexpr auto S = CommandKind::Sync;
constexpr auto A = CommandKind::Async;

// The size is written out and has to change with the list. One entry too many does not compile,
// but a size larger than the list would add blank entries at the end, and an empty name would then
// be found.
constexpr std::array<CommandInfo, 69> kCommands{{
    // application core
    {"list_profiles", S}, {"save_profile", S}, {"delete_profile", S},
    {"app_version", S}, {"open_app_data_dir", S}, {"uninstall_app", S},
    // remote server access
    {"sftp_list_dir", A}, {"sftp_read_file", A}, {"sftp_write_file", A},
    {"sftp_read_bytes", A}, {"sftp_write_bytes", A}, {"sftp_delete_file", A},
    {"sftp_download_file", A}, {"sftp_upload_local_file", A}, {"sftp_upload_embedded_jar", A},
    {"rcon_send_command", A},
    // plugin tools
    {"list_embedded_jars", S}, {"export_plugin_bundle", S}, {"list_dist_jars", S},
    {"run_maven_build", A},
    // game assets and models
    {"rp_list_mc_versions", A}, {"rp_prepare_version", A}, {"rp_block_model", A},
    // resource packs
    {"list_texture_packs", S}, {"save_texture_pack", S}, {"delete_texture_pack", S},
    {"rp_pack_dir", S}, {"rp_remove_pack_dir", S}, {"rp_read_meta", S}, {"rp_write_meta", S},
    {"rp_write_pack_meta", S}, {"rp_read_text_file", S}, {"rp_write_text_file", S},
    {"rp_save_png_bytes", S}, {"rp_reset_texture", S}, {"rp_import_texture", S},
    {"rp_make_transparent", S}, {"rp_export_zip", S},
    {"rp_texture_status", A}, {"rp_list_all_textures", A}, {"rp_read_png_data_url", A},
    {"rp_import_zip", A}, {"rp_download_pack", A}, {"rp_download_vanilla_assets", A},
    {"rp_texture_categories", A}, {"rp_texture_index", A}, {"rp_lang_names", A}, {"rp_particles", A},
    // structures
    {"st_list", S}, {"st_read", S}, {"st_write", S}, {"st_delete", S}, {"st_read_path", A},
    {"st_write_path", S},
    {"st_block_list", A}, {"st_block_assets", A},
    // plugin shop client
    {"shop_is_logged_in", S}, {"shop_logout", S},
    {"shop_register", A}, {"shop_login", A}, {"shop_me", A}, {"shop_forgot_password", A},
    {"shop_reset_password", A}, {"shop_change_password", A}, {"shop_catalog", A},
    {"shop_checkout_url", A}, {"shop_ticket_meta", A}, {"shop_my_tickets", A},
    {"shop_create_ticket", A},
}};

}  // namespace

std::span<const CommandInfo> command_set() { return kCommands; }

std::optional<CommandKind> command_kind(std::string_view name) {
    // Names have to be distinct: with a duplicate, the earlier entry would decide the kind.
    for (const auto& info : kCommands) {
        if (info.name.size() == name.size() && info.name == name) return info.kind;
    }
    return std::nullopt;
}

}  // namespace gx
