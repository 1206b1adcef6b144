#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"

namespace gx::block_models {

// A model chain flattened: the nearest elements and every texture variable resolved to a path.
struct ResolvedModel {
    std::vector<Json> elements;
    std::map<std::string, std::string> textures;
};

// The text without a leading "minecraft:".
std::string strip_namespace(std::string_view text);

// `assets_dir` is a version's "assets" folder; `name` a model name such as block/stone.
std::optional<ResolvedModel> resolve_block_model(const std::filesystem::path& assets_dir, std::string_view name);

// The block model that best shows a block texture, as {model, elements, textures}.
std::optional<Json> block_model_for(const std::filesystem::path& assets_dir, std::string_view texture);

// Blockstates, resolved models and textures (PNG data addresses) of a list of block ids from a
// version folder. Never fails: what cannot be read is left out.
Json collect_block_assets(const std::filesystem::path& version_dir, const std::vector<std::string>& blocks);

// A copy of a JSON value with the members of every object in byte order of their names.
Json with_sorted_keys(const Json& value);


}  // namespace gx::block_models

namespace gx {
class Router;
// rp_block_model and st_block_assets.
void register_block_model_commands(Router& router);
}  // namespace gx
