/*
 * Turns Minecraft block assets on disk into JSON for two commands: one finds the model that shows
 * a given texture, the other gathers blockstates, models and textures for a list of blocks. Both
 * go through resolve_block_model, which climbs from a model to its parents and flattens them into
 * one element list and one texture map. A file that cannot be read or parsed gives an empty
 * optional, so it costs that entry and not the whole request. This code keeps no state between
 * calls; the commands do their file work inside the runtime's blocking call.
 */
#include "block_models/block_models.hpp"

#include "core/base64.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "core/app_data.hpp"
#include "core/failure.hpp"
#include "core/router.hpp"
#include "core/files.hpp"
#include "core/runtime.hpp"
#include "core/text.hpp"
#include "core/safe_name.hpp"
#include "mc_assets/client_jar.hpp"
#include "mc_assets/version_dirs.hpp"

namespace gx::block_models {

namespace fs = std::filesystem;

namespace {

// Bounds the climb through parents: two models that name each other as parent stop after 16 files
// instead of looping for ever.
constexpr std::size_t kMaxFiles = 16;
// Bounds the steps from one texture variable to the next, so a circle such as "#a" to "#b" to "#a"
// ends and the variable is dropped.
constexpr std::size_t kMaxLookups = 16;

std::optional<std::string> read_bytes(const fs::path& path) { return try_read_whole_file(path); }


// Text that is not valid UTF-8 counts as unreadable, just like a file that cannot be opened.
std::optional<std::string> read_utf8(const fs::path& path) {
    auto text = read_bytes(path);
    if (!text || !valid_utf8(*text)) return std::nullopt;
    return text;
}

std::optional<Json> parse(const std::string& text) {
    return try_parse_json(text);
}

// A texture value: a text, or an object with a text "sprite".
std::optional<std::string> texture_value(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_object()) {
        auto it = v.find("sprite");
        if (it != v.end() && it->is_string()) return it->get<std::string>();
    }
    return std::nullopt;
}

// A chain can resolve without any file giving elements; such a model has nothing to draw and is
// not accepted as an answer.
bool has_elements(const std::optional<ResolvedModel>& m) { return m && !m->elements.empty(); }

Json resolved_json(const ResolvedModel& m) {
    Json elements = Json::array();
    for (const auto& e : m.elements) elements.push_back(with_sorted_keys(e));
    Json textures = Json::object();
    for (const auto& [k, v] : m.textures) textures[k] = v;
    return Json{{"elements", elements}, {"textures", textures}};
}

// The names (without ".json", in byte order) of the .json files in `dir` whose text names `name`
// in quotes, with or without the "minecraft:" namespace; none when the folder cannot be read.
std::vector<std::string> json_files_naming(const fs::path& dir, const std::string& name) {
    std::vector<std::string> stems;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    if (ec) return stems;
    // The quotes are part of the search, so "block/stone" does not match inside
    // "block/stone_bricks". The files are searched as plain text, without parsing.
    const std::string plain = "\"" + name + "\"";
    const std::string spaced = "\"minecraft:" + name + "\"";
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::string file = it->path().filename().string();
        // The size test also skips a file called just ".json", whose stem would be empty.
        if (file.size() <= 5 || file.compare(file.size() - 5, 5, ".json") != 0) continue;
        auto text = read_utf8(it->path());
        if (text && (text->find(plain) != std::string::npos || text->find(spaced) != std::string::npos)) {
            stems.push_back(file.substr(0, file.size() - 5));
        }
    }
    // Folder order is unspecified; sorting makes the first match the same on every run.
    std::sort(stems.begin(), stems.end());
    return stems;
}

// The first block (by blockstate file name in byte order) whose states draw the model ("block/x"):
// the block whose colour the model's tinted faces take.
std::optional<std::string> block_of_model(const fs::path& assets_dir, const std::string& model) {
    auto stems = json_files_naming(assets_dir / "minecraft" / "blockstates", model);
    if (stems.empty()) return std::nullopt;
    return stems.front();
}

// Tests one candidate and builds the answer for it. The block is looked up only once elements are
// known to exist, because that search reads through the whole blockstates folder. "model" carries
// just the last part of the name: "block/sub/lamp" gives "lamp", while the block search uses the
// full name.
std::optional<Json> accept(const fs::path& assets_dir, const std::string& candidate) {
    auto m = resolve_block_model(assets_dir, candidate);
    if (!has_elements(m)) return std::nullopt;
    std::string name = strip_namespace(candidate);
    std::size_t slash = name.rfind('/');
    Json body = resolved_json(*m);
    auto block = block_of_model(assets_dir, name);
    return Json{{"model", slash == std::string::npos ? name : name.substr(slash + 1)},
                {"block", block ? Json(*block) : Json(nullptr)},
                {"elements", body["elements"]},
                {"textures", body["textures"]}};
}

// Collects each text stored under a "model" key at any depth, so single variants, lists of
// variants and multipart entries need no separate handling. {"facing=north": {"model":
// "minecraft:block/oven"}} adds "block/oven"; the set drops repeats.
void walk_models(const Json& v, std::set<std::string>& out) {
    if (v.is_array()) {
        for (const auto& e : v) walk_models(e, out);
    } else if (v.is_object()) {
        for (const auto& [k, member] : v.items()) {
            if (k == "model" && member.is_string()) {
                out.insert(strip_namespace(member.get<std::string>()));
            } else {
                walk_models(member, out);
            }
        }
    }
}

}  // namespace

std::string strip_namespace(std::string_view text) {
    constexpr std::string_view ns = "minecraft:";
    // Other namespaces stay: "other:block/stone" comes back unchanged.
    if (text.size() >= ns.size() && text.substr(0, ns.size()) == ns) text.remove_prefix(ns.size());
    return std::string(text);
}

// Works recursively; arrays keep their order, since there the position has meaning, and only
// object members are rearranged.
Json with_sorted_keys(const Json& value) {
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto& e : value) out.push_back(with_sorted_keys(e));
        return out;
    }
    if (value.is_object()) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : value.items()) keys.push_back(k);
        std::sort(keys.begin(), keys.end());
        Json out = Json::object();
        for (const auto& k : keys) out[k] = with_sorted_keys(value.at(k));
        return out;
    }
    return value;
}

// Climbs from the model to its parents, child first, and lets the first value found win. One
// unreadable or malformed file fails the whole model, but reaching the file limit only ends the
// climb and keeps what was gathered.
std::optional<ResolvedModel> resolve_block_model(const fs::path& assets_dir, std::string_view start) {
    std::map<std::string, std::string> raw;
    std::optional<std::vector<Json>> elements;
    std::optional<std::string> current = std::string(start);
    std::size_t files = 0;
    const fs::path models = assets_dir / "minecraft" / "models";
    while (current) {
        if (files == kMaxFiles) break;
        std::string name = strip_namespace(*current);
        // A chain that reaches a "builtin/" parent gives no model at all, even if its children had
        // elements.
        if (name.find("..") != std::string::npos || name.rfind("builtin/", 0) == 0) return std::nullopt;
        // The name must stay inside the models folder, whatever it holds.
        auto path = join_inside(models, name + ".json");
        if (!path) return std::nullopt;
        auto text = read_utf8(*path);
        if (!text) return std::nullopt;
        auto doc = parse(*text);
        if (!doc || !doc->is_object()) return std::nullopt;
        ++files;
        if (auto t = doc->find("textures"); t != doc->end() && t->is_object()) {
            for (const auto& [var, v] : t->items()) {
                // emplace leaves an existing entry alone, so a child's texture overrides the same
                // variable of its parents.
                if (auto value = texture_value(v)) raw.emplace(var, *value);
            }
        }
        // Elements are taken whole from one file and never merged; an empty list counts as given
        // and hides those of the parents.
        if (auto e = doc->find("elements"); !elements && e != doc->end() && e->is_array()) {
            elements = std::vector<Json>(e->begin(), e->end());
        }
        // Cleared before the parent is read, so a file without a textual parent ends the loop.
        current.reset();
        if (auto p = doc->find("parent"); p != doc->end() && p->is_string()) current = p->get<std::string>();
    }
    ResolvedModel out;
    if (elements) out.elements = std::move(*elements);
    // References are followed only after the climb, because a parent's variable often points to
    // one set by the child. With "all": "minecraft:block/stone" in the child and "side": "#all" in
    // the parent, "side" takes one lookup and is stored as "block/stone". A variable that leads to
    // an unknown name is left out.
    for (const auto& [var, stored] : raw) {
        std::string value = stored;
        std::size_t lookups = 0;
        bool ok = true;
        while (!value.empty() && value[0] == '#') {
            if (lookups == kMaxLookups) {
                ok = false;
                break;
            }
            auto it = raw.find(value.substr(1));
            if (it == raw.end()) {
                ok = false;
                break;
            }
            value = it->second;
            ++lookups;
        }
        if (ok) out.textures[var] = strip_namespace(value);
    }
    return out;
}

// Tries the texture's own name first, then cuts one known suffix per round: "furnace_front_on"
// leads to "furnace_front" and then "furnace". If none of these has elements, it searches the
// models for one that names the texture.
std::optional<Json> block_model_for(const fs::path& assets_dir, std::string_view texture) {
    static constexpr std::string_view kSuffixes[] = {"_top", "_bottom", "_side",  "_front",    "_back",  "_end",  "_inner",
                                                     "_outer", "_on",  "_off", "_lit", "_particle", "_upper", "_lower"};
    std::string working(texture);
    while (true) {
        if (auto m = accept(assets_dir, "block/" + working)) return m;
        bool cut = false;
        for (auto suffix : kSuffixes) {
            if (working.size() >= suffix.size() && working.compare(working.size() - suffix.size(), suffix.size(), suffix) == 0) {
                working.resize(working.size() - suffix.size());
                cut = true;
                break;
            }
        }
        if (!cut) break;
    }
    const fs::path models = assets_dir / "minecraft" / "models" / "block";
    // The search uses the full texture name, not the shortened one, and the first file in byte
    // order that resolves with elements wins.
    for (const auto& stem : json_files_naming(models, "block/" + std::string(texture))) {
        if (auto m = accept(assets_dir, "block/" + stem)) return m;
    }
    return std::nullopt;
}


// Works in three passes: blockstates give model names, models give texture paths, and paths give
// image bytes. The sets between the passes make sure that a model or texture shared by several
// blocks is read once.
Json collect_block_assets(const fs::path& version_dir, const std::vector<std::string>& blocks) {
    const fs::path assets = version_dir / "assets";
    const fs::path game = assets / "minecraft";
    std::map<std::string, Json> blockstates;
    std::set<std::string> model_names;
    for (const auto& requested : blocks) {
        std::string id = strip_namespace(requested);
        // The id becomes a file name, so one that fails the check is skipped before any path is
        // built.
        if (!is_safe_name(id)) continue;
        auto text = read_utf8(game / "blockstates" / (id + ".json"));
        if (!text) continue;
        auto doc = parse(*text);
        if (!doc) continue;
        walk_models(*doc, model_names);
        // Keyed by the stripped id, so "stone" and "minecraft:stone" share one entry.
        blockstates[id] = with_sorted_keys(*doc);
    }
    std::map<std::string, Json> models;
    std::set<std::string> texture_paths;
    for (const auto& name : model_names) {
        if (name.find("..") != std::string::npos) continue;
        auto m = resolve_block_model(assets, name);
        if (!m) continue;
        for (const auto& [var, path] : m->textures) texture_paths.insert(path);
        models[name] = resolved_json(*m);
    }
    std::map<std::string, std::string> textures;
    for (const auto& path : texture_paths) {
        // The "minecraft:" prefix is already gone here, so a remaining colon marks another
        // namespace, whose files are not in this folder.
        if (path.find("..") != std::string::npos || path.find(':') != std::string::npos) continue;
        auto file = join_inside(game / "textures", path + ".png");
        if (!file) continue;
        auto bytes = read_bytes(*file);
        if (!bytes) continue;
        textures[path] = "data:image/png;base64," + base64_encode(*bytes);
    }
    Json out = Json::object();
    // The three members are present even when nothing could be read, so a caller can go through
    // them without testing for absence.
    out["blockstates"] = Json::object();
    for (auto& [k, v] : blockstates) out["blockstates"][k] = std::move(v);
    out["models"] = Json::object();
    for (auto& [k, v] : models) out["models"][k] = std::move(v);
    out["textures"] = Json::object();
    for (auto& [k, v] : textures) out["textures"][k] = std::move(v);
    return out;
}

}  // namespace gx::block_models

namespace gx {

void register_block_model_commands(Router& router) {
    router.on("rp_block_model", [](Call& call) -> Json {
        std::string version = check_safe_name(trim_white_space(call.args.path("version")));
        std::string texture = call.args.path("texture");
        // Forward slashes stay allowed because textures can lie in subfolders; parent steps,
        // backslashes and colons are refused.
        if (texture.find("..") != std::string::npos || texture.find('\\') != std::string::npos ||
            texture.find(':') != std::string::npos) {
            throw Failure("Nieprawidłowa nazwa tekstury.");
        }
        std::filesystem::path assets = mc_assets::mc_assets_root() / version / "assets";
        // The lambda borrows assets and texture by reference, so both must live until the work is
        // done.
        auto model = call.runtime.blocking([&] { return block_models::block_model_for(assets, texture); });
        // Finding no model is a normal outcome and is answered with null, not with a failure.
        return model ? *model : Json(nullptr);
    });

    router.on("st_block_assets", [](Call& call) -> Json {
        std::string version = call.args.path("version");
        std::vector<std::string> blocks = call.args.text_list("blocks");
        std::filesystem::path dir = mc_assets::mc_assets_version_dir(version);
        return call.runtime.blocking([&] { return block_models::collect_block_assets(dir, blocks); });
    });
}

}  // namespace gx
