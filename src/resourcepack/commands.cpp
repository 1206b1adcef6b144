/*
 * Registers the handlers by which callers manage texture packs and keeps them thin: a handler
 * reads its arguments by key, refuses early what it can, calls the function that does the work and
 * answers a Json value, null where there is nothing to report. The handlers share no state of
 * their own; the store commands work under app_data_path, while the file commands take the pack
 * folder from the caller. Zip and download work runs inside call.runtime.blocking, whose lambdas
 * borrow the handler's locals by reference.
 */
#include "resourcepack/commands.hpp"

#include <algorithm>

#include "core/app_data.hpp"
#include "core/base64.hpp"
#include "core/failure.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "core/safe_name.hpp"
#include "mc_assets/version_dirs.hpp"
#include "resourcepack/common.hpp"
#include "resourcepack/downloads.hpp"
#include "resourcepack/pack_files.hpp"
#include "resourcepack/pack_folder.hpp"
#include "resourcepack/pack_store.hpp"
#include "resourcepack/pack_zip.hpp"
#include "resourcepack/textures.hpp"

namespace gx {

namespace {

using namespace gx::rp;
namespace fs = std::filesystem;

// A record argument read by its own reader; its faults are the argument error of its key.
template <class F>
auto read_record(Call& call, const char* key, F read) {
    // Stands outside the try, so only a Failure from the reader itself is rewritten to name the
    // command and key.
    const Json& value = call.args.value(key);
    try {
        return read(value);
    } catch (const Failure& e) {
        throw Failure(argument_error(call.args.command(), key, e.what()));
    }
}

// Takes both fields or refuses the record; there are no defaults here, unlike in read_pack_meta,
// which reads the same pair from disk leniently.
PackMeta read_meta_record(const Json& value) {
    if (!value.is_object()) throw Failure("invalid type: expected a PackMeta record (an object)");
    PackMeta meta;
    auto format = value.find("pack_format");
    if (format == value.end()) throw Failure("missing field `pack_format`");
    // nlohmann's is_number_integer is true for unsigned numbers as well, which is why the branch
    // below rules them out. A parsed 15 is taken here and -1 below; 9223372036854775808 passes
    // neither test, nor does 15.0, and both are refused.
    if (format->is_number_unsigned() && format->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) {
        meta.pack_format = static_cast<std::int64_t>(format->get<std::uint64_t>());
    } else if (format->is_number_integer() && !format->is_number_unsigned()) {
        meta.pack_format = format->get<std::int64_t>();
    } else {
        throw Failure("invalid type for `pack_format`: expected a signed 64-bit integer");
    }
    auto description = value.find("description");
    if (description == value.end()) throw Failure("missing field `description`");
    if (!description->is_string()) throw Failure("invalid type for `description`: expected a text");
    meta.description = description->get<std::string>();
    return meta;
}

void register_store_commands(Router& router) {
    router.on("list_texture_packs", [](Call&) {
        Json out = Json::array();
        for (const auto& p : load_texture_pack_store(app_data_path()).packs) out.push_back(pack_record_json(p));
        return out;
    });
    router.on("save_texture_pack", [](Call& call) {
        TexturePackProject pack = read_record(call, "pack", read_pack_record);
        check_safe_name(pack.id);  // the id names the pack's folder
        update_texture_pack_store(app_data_path(), [&](TexturePackStore& store) {
            // Replaces the record with the same id in place, which keeps its position in the list,
            // or adds a new one at the end.
            auto it = std::find_if(store.packs.begin(), store.packs.end(), [&](const auto& p) { return p.id == pack.id; });
            if (it != store.packs.end()) {
                *it = pack;
            } else {
                store.packs.push_back(pack);
            }
        });
        return Json(nullptr);
    });
    router.on("delete_texture_pack", [](Call& call) {
        std::string id = call.args.text("id");
        update_texture_pack_store(app_data_path(), [&](TexturePackStore& store) {
            // An id that is not in the store changes nothing and is no error. The pack's folder
            // stays; rp_remove_pack_dir deletes that.
            std::erase_if(store.packs, [&](const auto& p) { return p.id == id; });
        });
        return Json(nullptr);
    });
    router.on("rp_pack_dir", [](Call& call) {
        fs::path dir = texture_pack_dir(app_data_path(), call.args.text("id"));
        // Asking for the folder also creates it, so the caller can use the returned path at once.
        create_folders(dir);
        return Json(path_text(dir));
    });
    router.on("rp_remove_pack_dir", [](Call& call) {
        fs::path dir = texture_pack_dir(app_data_path(), call.args.text("id"));
        // A folder that is already gone counts as removed, so the command can be repeated.
        if (!metadata_ok(dir)) return Json(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
        if (ec) fail_code(ec);
        return Json(nullptr);
    });
}

void register_meta_commands(Router& router) {
    router.on("rp_read_meta", [](Call& call) {
        PackMeta meta = read_pack_meta(call.args.text("packDir"));
        Json out = Json::object();
        out["pack_format"] = meta.pack_format;
        out["description"] = meta.description;
        return out;
    });
    router.on("rp_write_meta", [](Call& call) {
        std::string pack_dir = call.args.text("packDir");
        PackMeta meta = read_record(call, "meta", read_meta_record);
        // Without a minor number the file gets the single pack_format key; rp_write_pack_meta
        // below can pass one and then gets the range keys instead.
        write_pack_meta(pack_dir, meta.description, meta.pack_format, std::nullopt);
        return Json(nullptr);
    });
    router.on("rp_write_pack_meta", [](Call& call) {
        std::string pack_dir = call.args.text("packDir");
        std::string description = call.args.text("description");
        std::int64_t format = call.args.i64("packFormat");
        auto minor = call.args.optional_i64("packFormatMinor");
        write_pack_meta(pack_dir, description, format, minor);
        return Json(nullptr);
    });
}

void register_file_commands(Router& router) {
    router.on("rp_read_text_file", [](Call& call) {
        // Read in its own statement because C++ leaves the order of function arguments open; this
        // way packDir is read before relPath.
        std::string pack_dir = call.args.text("packDir");
        auto text = read_text_file(pack_dir, call.args.text("relPath"));
        // A missing file answers null, which the caller can tell from an empty file.
        return text ? Json(*text) : Json(nullptr);
    });
    router.on("rp_write_text_file", [](Call& call) {
        std::string pack_dir = call.args.text("packDir");
        std::string rel = call.args.text("relPath");
        std::string contents = call.args.text("contents");
        auto expected = call.args.optional_text("expectedContents");
        // With expectedContents the write goes through only if the file still holds that text,
        // checked under the pack's lock; without it the file is replaced whatever it holds, and
        // the lock is not taken.
        if (expected) {
            write_text_file_if_unchanged(pack_dir, rel, contents, *expected, pack_lock_path(pack_dir));
        } else {
            write_text_file(pack_dir, rel, contents);
        }
        return Json(nullptr);
    });
    router.on("rp_save_png_bytes", [](Call& call) {
        std::string pack_dir = call.args.text("packDir");
        std::string rel = call.args.text("relPath");
        std::string encoded = call.args.text("pngBase64");
        // The path is parsed first, so a bad one is refused before a folder is made for it.
        auto parts = pack_path_parts(rel);
        auto place = PackFolder(pack_dir, true).make(parts);
        auto bytes = base64_decode_strict(encoded);
        write_bytes_at(place, rel, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return Json(nullptr);
    });
    router.on("rp_reset_texture", [](Call& call) {
        std::string pack_dir = call.args.text("packDir");
        reset_texture(pack_dir, call.args.text("relPath"));
        return Json(nullptr);
    });
    router.on("rp_import_texture", [](Call& call) {
        std::string pack_dir = call.args.text("packDir");
        std::string rel = call.args.text("relPath");
        std::string source = call.args.text("sourcePath");
        bool strip = call.args.boolean("stripAlpha");
        import_texture(pack_dir, rel, source, strip);
        return Json(nullptr);
    });
    router.on("rp_make_transparent", [](Call& call) {
        std::string pack_dir = call.args.text("packDir");
        std::string rel = call.args.text("relPath");
        std::uint32_t width = call.args.u32("width");
        std::uint32_t height = call.args.u32("height");
        // Checked before any work because the image holds four bytes per pixel: the largest
        // allowed, 4096 by 4096, already takes 67108864 bytes. Sizes 0 and 4097 are refused.
        if (width < 1 || width > 4096 || height < 1 || height > 4096) throw Failure("Nieprawidłowe wymiary tekstury");
        make_transparent(pack_dir, rel, width, height);
        return Json(nullptr);
    });
    router.on("rp_texture_status", [](Call& call) {
        std::string pack_dir = call.args.text("packDir");
        std::string rel = call.args.text("relPath");
        pack_path_parts(rel);  // a bad path is refused before the work is handed on
        // The lambda borrows pack_dir and rel from this frame, which holds because blocking hands
        // back the result of the finished work.
        return call.runtime.blocking([&] { return texture_status(pack_dir, rel); });
    });
    router.on("rp_list_all_textures", [](Call& call) {
        std::string pack_dir = call.args.text("packDir");
        bool with_links = call.args.optional_boolean("withLinks").value_or(false);
        return call.runtime.blocking([&] { return list_all_textures(pack_dir, with_links); });
    });
    router.on("rp_read_png_data_url", [](Call& call) {
        std::string path = call.args.text("path");
        return Json(call.runtime.blocking([&] { return png_data_url(path); }));
    });
}

void register_zip_commands(Router& router) {
    router.on("rp_export_zip", [](Call& call) {
        std::string pack_dir = call.args.text("packDir");
        std::string output = call.args.text("outputPath");
        return Json(call.runtime.blocking([&] { return export_pack_zip(pack_dir, output); }));
    });
    router.on("rp_import_zip", [](Call& call) {
        std::string zip_path = call.args.text("zipPath");
        std::string id = call.args.text("id");
        // The target is worked out from the pack's id, unlike in rp_download_pack, where the
        // caller gives the folder as packDir.
        fs::path target = texture_pack_dir(app_data_path(), id);
        return Json(call.runtime.blocking([&] { return import_zip_pack(zip_path, target); }));
    });
    router.on("rp_download_pack", [](Call& call) {
        std::string url = call.args.text("url");
        auto expected = call.args.optional_text("expectedSha1");
        std::string pack_dir = call.args.text("packDir");
        // The context is built inside the lambda, so each download takes the settings as they are
        // when it starts.
        return call.runtime.blocking([&] { return download_pack(download_context_from_settings(), url, expected, pack_dir); });
    });
    router.on("rp_download_vanilla_assets", [](Call& call) {
        auto version = call.args.optional_text("version");
        std::string pack_dir = call.args.text("packDir");
        return call.runtime.blocking(
            [&] { return download_vanilla_assets(download_context_from_settings(), version, pack_dir); });
    });
}

void register_version_commands(Router& router) {
    router.on("rp_texture_categories", [](Call& call) {
        std::string version = call.args.text("version");
        // This comes before the lambda because texture_categories works on the folder it returns.
        fs::path dir = mc_assets::ensure_assets_ready(version);
        return call.runtime.blocking([&] { return texture_categories(dir); });
    });
    router.on("rp_texture_index", [](Call& call) {
        std::string version = call.args.text("version");
        std::string category = call.args.text("category");
        // The category is checked before ensure_assets_ready, so a bad name is refused without
        // that call.
        check_safe_name(category);
        fs::path dir = mc_assets::ensure_assets_ready(version);
        return call.runtime.blocking([&] { return load_texture_index(dir, category); });
    });
    router.on("rp_lang_names", [](Call& call) {
        fs::path dir = mc_assets::mc_assets_version_dir(call.args.text("version"));
        return call.runtime.blocking([&] { return lang_names(dir); });
    });
    router.on("rp_particles", [](Call& call) {
        fs::path dir = mc_assets::mc_assets_version_dir(call.args.text("version"));
        return call.runtime.blocking([&] { return list_particles(dir / "assets" / "minecraft" / "particles"); });
    });
}

}  // namespace

// A new command belongs in one of the groups above; a new group must be called here, or its
// commands stay unknown to the router.
void register_resourcepack_commands(Router& router) {
    register_store_commands(router);
    register_meta_commands(router);
    register_file_commands(router);
    register_zip_commands(router);
    register_version_commands(router);
}

}  // namespace gx
