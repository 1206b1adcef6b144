#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"

namespace gx::rp {

// One resource-pack project of "texture_packs.json".
struct TexturePackProject {
    std::string id;
    std::string name;
    std::string local_path;
    std::optional<std::string> base_version;
    bool operator==(const TexturePackProject&) const = default;
};

struct TexturePackStore {
    std::vector<TexturePackProject> packs;
};

// Reads a record from a parsed value; throws Failure with the reason.
TexturePackProject read_pack_record(const Json& value);
// Reads the store from its file text (strict JSON, no byte-order mark, no duplicate field).
TexturePackStore read_pack_store(std::string_view text);
Json pack_record_json(const TexturePackProject& pack);
// The file text: two-space pretty form, no final newline.
std::string write_pack_store(const TexturePackStore& store);

// The store of a given application-data folder (created when missing).
std::filesystem::path texture_pack_store_path(const std::filesystem::path& app_data);
TexturePackStore load_texture_pack_store(const std::filesystem::path& app_data);
// Refuses (kPackStoreTooLarge) a store whose file text would be more than its reader takes.
void save_texture_pack_store(const std::filesystem::path& app_data, const TexturePackStore& store);
// Load, change and save under the store's lock, so that no other process's change is lost.
void update_texture_pack_store(const std::filesystem::path& app_data,
                               const std::function<void(TexturePackStore&)>& change);

inline constexpr const char* kPackStoreTooLarge =
    "Lista paczek zasobów nie zmieści się w pliku texture_packs.json (ponad 64 MB) - nic nie zapisano.";

// "texture-packs/<trimmed id>" of the application-data folder; the id must be a safe name.
std::filesystem::path texture_pack_dir(const std::filesystem::path& app_data, std::string_view id);

}  // namespace gx::rp
