/*
 * Turns folders of PNG textures into a cached atlas, and answers JSON lists of textures,
 * categories, item names and particles. For an atlas, a folder walk gathers names, worker threads
 * decode each texture into a cell, and the same threads then compress the rows straight from those
 * cells. The image and its JSON index are stored under the version folder; the loader takes the
 * stored index when it passes the checks, and builds anew otherwise. Version folders are walked by
 * path with links followed, while a pack is walked through open descriptors and its links are only
 * reported.
 */
#include "resourcepack/textures.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/text.hpp"
#include "resourcepack/common.hpp"
#include "resourcepack/pack_folder.hpp"

namespace gx::rp {

namespace {

// Textures over this are skipped rather than decoded.
constexpr DecodeLimits kTextureLimits{8192, 64ull << 20};
// Byte caps handed to the whole-file reads: 64u << 20 is 67,108,864 bytes, 1u << 20 is 1,048,576.
constexpr std::size_t kMaxTextureFileBytes = 64u << 20;
constexpr std::size_t kMaxIndexBytes = 64u << 20;
constexpr std::size_t kMaxLangBytes = 64u << 20;
constexpr std::size_t kMaxParticleBytes = 1u << 20;
constexpr std::size_t kMaxMcmetaBytes = 1u << 20;
constexpr std::uint32_t kAtlasWidth = 1024;
// 1024 / 32 = 32 cells in a row. The slot arithmetic relies on the width being a whole multiple of
// kCell.
constexpr std::uint32_t kPerRow = kAtlasWidth / kCell;

// Compares the two paths as text, without touching the disk. A path equal to root gives ".", which
// collect_from turns into an empty prefix.
std::string relative_text(const std::filesystem::path& root, const std::filesystem::path& path) {
    std::string s = utf8_lossy(path.lexically_relative(root).native());
    for (char& c : s) {
        if (c == '\\') c = '/';
    }
    return s;
}

// Extension after the last "." of a name that has something before that dot.
std::string extension_of(const std::string& file_name) {
    // "a.b.png" gives "png"; "name" and ".png" give an empty string. So a file accepted as "png"
    // has at least one character before the extension.
    auto dot = file_name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return file_name.substr(dot + 1);
}

// A folder's textures, names prefixed with `prefix` ("" or "sub/"); also notes which of them
// have a ".png.mcmeta" entry beside them, so that costs no look-up per texture later.
void collect(const std::string& prefix, const std::filesystem::path& folder, std::vector<std::string>& out,
             std::set<FileId>& visited, std::unordered_set<std::string>* with_meta) {
    // A folder that can't be opened adds nothing, and a listing that fails midway keeps what was
    // gathered so far; neither is reported to the caller.
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const auto& path = it->path();
        std::string file = utf8_lossy(path.filename().native());
        for (char& c : file) {
            if (c == '\\') c = '/';
        }
        // The listing's own file type answers for plain files; links and folders are looked up.
        std::error_code type_ec;
        if (it->is_directory(type_ec)) {
            struct stat sb {};
            // stat follows links, so device and inode name the real folder. One already visited is
            // skipped, which ends link loops and keeps a folder reachable by two routes from being
            // listed twice.
            if (::stat(path.c_str(), &sb) == 0 && S_ISDIR(sb.st_mode)) {
                if (!visited.insert(FileId{static_cast<std::uint64_t>(sb.st_dev), static_cast<std::uint64_t>(sb.st_ino)}).second)
                    continue;
                collect(prefix + file + "/", path, out, visited, with_meta);
                continue;
            }
        }
        constexpr std::string_view meta = ".png.mcmeta";
        // Stores the same key that the texture itself gets below: "stone.png.mcmeta" is 16
        // characters, minus 11 leaves "stone", matching the name made from "stone.png". The strict
        // size test keeps out a file called just ".png.mcmeta".
        if (with_meta && file.size() > meta.size() && file.compare(file.size() - meta.size(), meta.size(), meta) == 0)
            with_meta->insert(prefix + file.substr(0, file.size() - meta.size()));
        // The match is case-sensitive because the names lose their extension here and the loaders
        // put a literal ".png" back on.
        if (extension_of(file) != "png") continue;
        file.resize(file.size() - 4);
        out.push_back(prefix + file);
    }
}

// Walks `folder` and names what it finds relative to `root`: root "textures" with folder
// "textures/block" gives "block/stone", while equal paths give plain "stone". Results are appended
// to `out` in directory order, so callers that need an order must sort.
void collect_from(const std::filesystem::path& root, const std::filesystem::path& folder, std::vector<std::string>& out,
                  std::unordered_set<std::string>* with_meta) {
    std::set<FileId> visited;
    FileId id;
    // The starting folder counts as visited too, so a link below that points back to it is not
    // walked again.
    if (file_id(folder, id)) visited.insert(id);
    std::string prefix = relative_text(root, folder);
    prefix = prefix == "." || prefix.empty() ? std::string() : prefix + "/";
    collect(prefix, folder, out, visited, with_meta);
}

// The texture's cell, or nothing when it cannot be read or decoded (or is over the decoder limit).
// has_meta: a ".png.mcmeta" is beside it, read to tell whether it animates the texture.
std::optional<LoadedTexture> load_texture(const std::filesystem::path& file, bool has_meta) {
    auto bytes = try_read_whole_file(file, kMaxTextureFileBytes);
    if (!bytes) return std::nullopt;
    Image img;
    // A decoding Failure costs this one texture, not the whole atlas; any other exception still
    // goes up to the caller.
    try {
        img = decode_png(*bytes, kTextureLimits);
    } catch (const Failure&) {
        return std::nullopt;
    }
    LoadedTexture t;
    // The decoded size of the full image, kept because the cell is always 32 by 32. For an
    // animated strip this covers all its frames.
    t.width = img.width;
    t.height = img.height;
    if (has_meta) {
        std::filesystem::path meta = file;
        // += appends to the file name itself, so "stone.png" becomes "stone.png.mcmeta"; /= would
        // have added a path segment. An unreadable file leaves the texture not animated.
        meta += ".mcmeta";
        auto text = try_read_whole_file(meta, kMaxMcmetaBytes);
        t.animated = text && mcmeta_animates(*text);
    }
    t.cell = fit_cell(img, t.animated);
    return t;
}

// The reference points into `obj`, so it must not outlive it. A missing key throws Failure, which
// load_texture_index takes as a reason to rebuild.
const Json& member_of(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) throw Failure(std::string("missing field `") + key + "`");
    return *it;
}

// Accepts whole numbers from 0 to 4294967295. A negative number, a fraction such as 32.0 or
// 4294967296 throws, so the narrowing cast can't lose bits.
std::uint32_t u32_of(const Json& obj, const char* key) {
    const Json& v = member_of(obj, key);
    if (!v.is_number_unsigned() || v.get<std::uint64_t>() > 0xFFFFFFFFull) throw Failure(std::string("bad `") + key + "`");
    return static_cast<std::uint32_t>(v.get<std::uint64_t>());
}

// The index as stored, checked key by key; throws Failure when it is not a TextureIndex.
Json checked_index(const Json& doc) {
    if (!doc.is_object()) throw Failure("not an object");
    Json out = Json::object();
    const Json& atlas = member_of(doc, "atlas_path");
    if (!atlas.is_string()) throw Failure("bad `atlas_path`");
    out["atlas_path"] = atlas;
    out["atlas_width"] = u32_of(doc, "atlas_width");
    out["atlas_height"] = u32_of(doc, "atlas_height");
    out["cell"] = u32_of(doc, "cell");
    const Json& entries = member_of(doc, "entries");
    if (!entries.is_array()) throw Failure("bad `entries`");
    Json list = Json::array();
    for (const Json& e : entries) {
        if (!e.is_object()) throw Failure("bad entry");
        const Json& name = member_of(e, "name");
        const Json& animated = member_of(e, "animated");
        if (!name.is_string() || !animated.is_boolean()) throw Failure("bad entry");
        Json entry = Json::object();
        entry["name"] = name;
        entry["x"] = u32_of(e, "x");
        entry["y"] = u32_of(e, "y");
        entry["width"] = u32_of(e, "width");
        entry["height"] = u32_of(e, "height");
        entry["animated"] = animated;
        list.push_back(std::move(entry));
    }
    out["entries"] = std::move(list);
    return out;
}

}  // namespace

// {"animation":{}} counts as animated; {"animation":true}, a document without that key and text
// that doesn't parse do not.
bool mcmeta_animates(std::string_view text) {
    auto doc = try_parse_json(text);
    if (!doc || !doc->is_object()) return false;
    auto it = doc->find("animation");
    return it != doc->end() && it->is_object();
}

void collect_png_files(const std::filesystem::path& root, const std::filesystem::path& folder,
                       std::vector<std::string>& out) {
    collect_from(root, folder, out, nullptr);
}

unsigned atlas_thread_count() {
    unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency may answer 0 when the count is unknown; 4 is used then.
    return n == 0 ? 4 : n;
}

// Loads a single texture by its atlas name. Without a folder walk there is no set of metadata
// names, so the .mcmeta is looked up on disk here.
std::optional<LoadedTexture> load_texture_image(const std::filesystem::path& category_dir, const std::string& name) {
    return load_texture(category_dir / (name + ".png"), entry_exists(category_dir / (name + ".png.mcmeta")));
}

// v3: "animated" from the .mcmeta's animation section, not from the file being there.
std::string atlas_file_name(const std::string& category) { return "_atlas_" + category + "_v3.png"; }
// Shares the atlas's "v3": an index stored under another name isn't looked up, so changing the
// number forces a rebuild.
std::string index_file_name(const std::string& category) { return "_index_" + category + "_v3.json"; }

Json build_texture_atlas(const std::filesystem::path& assets_dir, const std::string& category,
                         const std::filesystem::path& version_dir, unsigned threads) {
    std::filesystem::path category_dir = assets_dir / "minecraft" / "textures" / category;
    if (!is_folder(category_dir)) throw Failure("Brak tekstur '" + category + "' w tej wersji.");
    std::vector<std::string> names;
    std::unordered_set<std::string> with_meta;
    collect_from(category_dir, category_dir, names, &with_meta);
    // Directory order is unspecified; sorting gives the textures stable slots from one build to
    // the next.
    std::sort(names.begin(), names.end(), utf8_less);

    std::function<std::optional<LoadedTexture>(const std::string&)> step = [&](const std::string& name) {
        return load_texture(category_dir / (name + ".png"), with_meta.count(name) != 0);
    };
    // Cells in atlas order; the encoder's threads copy their rows straight from them.
    std::vector<const Image*> cells;
    cells.reserve(names.size());
    Json entries = Json::array();
    // Rows for every name, as before a texture was known to fail.
    std::uint32_t rows = static_cast<std::uint32_t>(std::max<std::size_t>(1, (names.size() + kPerRow - 1) / kPerRow));
    const std::uint32_t atlas_height = kCell * rows;
    auto atlas_row = [&](std::uint32_t y, std::uint8_t* out) {
        constexpr std::size_t cell_row = std::size_t(kCell) * 4;
        // Row 40 lies in the second line of cells: first = 40 / 32 * 32 = 32 and line = 8. Each
        // cell contributes 32 * 4 = 128 bytes, so 32 of them fill the 4096-byte row. Slots past
        // the last loaded cell are written as transparent pixels. Several threads call this at
        // once, so it must only read `cells`.
        const std::size_t first = std::size_t(y / kCell) * kPerRow, line = y % kCell;
        for (std::size_t c = 0; c < kPerRow; ++c, out += cell_row) {
            if (first + c < cells.size()) {
                std::copy_n(cells[first + c]->rgba.data() + line * cell_row, cell_row, out);
            } else {
                std::fill_n(out, cell_row, std::uint8_t{0});
            }
        }
    };
    // A quick encode: the atlas is mostly empty cells and flat colours. The threads that decoded
    // the textures compress it.
    StripedPngEncoder encoder(kAtlasWidth, atlas_height);
    // Must run after all decoding and before any compressing: it moves the names away and fills
    // the `cells` that atlas_row reads. A failed texture takes no slot, so later ones close the
    // gap. Slot p = 33 lands at x = 32, y = 32. The stored pointers lead into `loaded`, whose
    // elements must stay in place until compression ends.
    std::function<void(std::vector<std::optional<LoadedTexture>>&)> place = [&](std::vector<std::optional<LoadedTexture>>& loaded) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!loaded[i]) continue;
            std::uint32_t p = static_cast<std::uint32_t>(cells.size());
            cells.push_back(&loaded[i]->cell);
            Json e = Json::object();
            e["name"] = std::move(names[i]);
            e["x"] = kCell * (p % kPerRow);
            e["y"] = kCell * (p / kPerRow);
            e["width"] = loaded[i]->width;
            e["height"] = loaded[i]->height;
            e["animated"] = loaded[i]->animated;
            entries.push_back(std::move(e));
        }
    };
    std::function<void()> compress = [&] { encoder.work(atlas_row); };
    // At least one thread, even for threads = 0, and no more than there are stripes to compress:
    // 16 threads with 3 stripes become 3.
    auto loaded = rpack_parallel_chunks(names, step, std::min(std::max(threads, 1u), std::max(1u, encoder.stripes())),
                                        place, compress);
    std::filesystem::path atlas_path = version_dir / atlas_file_name(category);
    // finish() needs every work() call to have returned. The image is written before the index, so
    // a stop between the two leaves no new index naming an atlas that was not written.
    replace_file_atomically(atlas_path, encoder.finish(), false);
    Json index = Json::object();
    index["atlas_path"] = path_text(atlas_path);
    index["atlas_width"] = kAtlasWidth;
    index["atlas_height"] = atlas_height;
    index["cell"] = kCell;
    index["entries"] = std::move(entries);
    replace_file_atomically(version_dir / index_file_name(category), to_json_text(index), false);
    return index;
}

Json load_texture_index(const std::filesystem::path& version_dir, const std::string& category) {
    if (auto text = try_read_whole_file(version_dir / index_file_name(category), kMaxIndexBytes)) {
        if (auto doc = try_parse_json(*text)) {
            try {
                Json index = checked_index(*doc);
                // The index alone is not enough: if the image it names is gone, control falls
                // through to the rebuild, as it does for unreadable or malformed text.
                if (entry_exists(std::filesystem::path(index["atlas_path"].get<std::string>()))) return index;
            } catch (const Failure&) {
                // rebuilt below
            }
        }
    }
    return build_texture_atlas(version_dir / "assets", category, version_dir);
}

Json texture_categories(const std::filesystem::path& version_dir) {
    std::filesystem::path textures = version_dir / "assets" / "minecraft" / "textures";
    std::error_code ec;
    std::filesystem::directory_iterator it(textures, ec);
    // A textures folder that can't be opened is an error, whereas a failure later in the listing
    // just ends it with the categories found so far.
    if (ec) fail_code(ec);
    std::vector<std::pair<std::string, std::size_t>> found;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!is_folder(it->path())) continue;
        std::vector<std::string> names;
        collect_png_files(it->path(), it->path(), names);
        if (names.empty()) continue;
        found.emplace_back(utf8_lossy(it->path().filename().native()), names.size());
    }
    // Largest category first; equal counts keep the order in which the directory listed them.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    Json out = Json::array();
    for (auto& [id, count] : found) {
        Json c = Json::object();
        c["id"] = id;
        c["count"] = count;
        out.push_back(std::move(c));
    }
    return out;
}

namespace {

// The pack's path of an entry, "/" between segments.
std::string listed_name(const std::string& rel) {
    std::string name = utf8_lossy(rel);
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    return name;
}

// The PNG files of the open folder `dir` (at `prefix` in the pack) and below. A symbolic link is
// never followed (no pack command reads through one); it goes to `links`.
void list_pack_textures(Fd dir, const std::string& prefix, std::vector<std::string>& out,
                        std::vector<std::string>& links, std::set<FileId>& visited) {
    for_each_name(std::move(dir), [&](int fd, const std::string& file) {
        struct stat sb {};
        // Examines the entry itself rather than a link's target, which lets the next test see
        // links. An entry that can't be examined, such as one just deleted, is passed over.
        if (::fstatat(fd, file.c_str(), &sb, AT_SYMLINK_NOFOLLOW) != 0) return;
        if (S_ISLNK(sb.st_mode)) {
            links.push_back(listed_name(prefix + file));
            return;
        }
        if (S_ISDIR(sb.st_mode)) {
            if (!visited.insert(FileId{static_cast<std::uint64_t>(sb.st_dev), static_cast<std::uint64_t>(sb.st_ino)}).second)
                return;
            Fd sub(open_folder_at(fd, file.c_str()));
            // Unlike the path-based walk, a subfolder that can't be opened fails the whole
            // listing, so the caller isn't given a silently shortened one.
            if (!sub) fail_code(std::error_code(errno, std::system_category()));
            list_pack_textures(std::move(sub), prefix + file + "/", out, links, visited);
            return;
        }
        if (!S_ISREG(sb.st_mode)) return;
        // Here "A.PNG" counts as well, and the listed path keeps its extension, unlike atlas
        // names.
        if (!equal_ignoring_ascii_case(extension_of(file), "png")) return;
        out.push_back(listed_name(prefix + file));
    });
}

// Moves the strings out of `texts`, so the caller must not use them afterwards.
Json sorted_array(std::vector<std::string>& texts) {
    std::sort(texts.begin(), texts.end(), utf8_less);
    Json out = Json::array();
    for (auto& p : texts) out.push_back(std::move(p));
    return out;
}

}  // namespace

Json list_all_textures(const std::filesystem::path& pack_dir, bool with_links) {
    auto pack = PackFolder::open_existing(pack_dir);
    std::vector<std::string> paths, links;
    // A pack that isn't there gives an empty answer of the same shape the caller would otherwise
    // receive.
    if (!pack) return with_links ? Json{{"textures", Json::array()}, {"links", Json::array()}} : Json::array();
    std::set<FileId> visited;
    struct stat sb {};
    if (::fstat(pack->fd(), &sb) == 0)
        visited.insert(FileId{static_cast<std::uint64_t>(sb.st_dev), static_cast<std::uint64_t>(sb.st_ino)});
    // The walk takes ownership of the descriptor it is given, so it gets a duplicate and `pack`
    // keeps its own.
    Fd top(::fcntl(pack->fd(), F_DUPFD_CLOEXEC, 0));
    if (!top) fail_code(std::error_code(errno, std::system_category()));
    list_pack_textures(std::move(top), "", paths, links, visited);
    if (!with_links) return sorted_array(paths);
    Json listed = Json::array();
    for (const auto& link : sorted_array(links)) {
        const std::string path = link.get<std::string>();
        listed.push_back(Json{{"path", path}, {"refusal", link_in_pack_text(path)}});
    }
    return Json{{"textures", sorted_array(paths)}, {"links", std::move(listed)}};
}

Json lang_names(const std::filesystem::path& version_dir) {
    auto text = try_read_whole_file(version_dir / "assets" / "minecraft" / "lang" / "en_us.json", kMaxLangBytes);
    Json out = Json::object();
    if (!text) return out;
    // Map-backed parse: thousands of keys. Keys come sorted, so a block name wins over an item name.
    nlohmann::json doc = parse_json<nlohmann::json>(*text);
    if (!doc.is_object()) throw Failure(std::string("invalid type: expected a JSON object, found ") + doc.type_name());
    static const std::string prefixes[] = {"item.minecraft.", "block.minecraft."};
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) continue;
        for (const auto& prefix : prefixes) {
            if (key.compare(0, prefix.size(), prefix) != 0) continue;
            std::string id = key.substr(prefix.size());
            // "block.minecraft.stone" gives "stone"; a key with a further dot, such as
            // "item.minecraft.shield.blue", is left out.
            if (id.find('.') != std::string::npos) continue;
            // The first name stored stays: "block." sorts before "item.", so a later item with the
            // same id is ignored.
            if (!out.contains(id)) out[id] = value.get<std::string>();
        }
    }
    return out;
}

Json list_particles(const std::filesystem::path& particles_dir) {
    std::error_code ec;
    std::filesystem::directory_iterator it(particles_dir, ec);
    std::vector<std::pair<std::string, std::vector<std::string>>> found;
    // A folder that can't be opened gives an empty array instead of an error.
    if (!ec) {
        for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
            if (ec) break;
            std::string name = utf8_lossy(it->path().filename().native());
            if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
            auto text = try_read_whole_file(it->path(), kMaxParticleBytes);
            if (!text) continue;
            auto doc = try_parse_json(*text);
            if (!doc || !doc->is_object()) continue;
            auto tex = doc->find("textures");
            if (tex == doc->end() || !tex->is_array()) continue;
            std::vector<std::string> textures;
            for (const Json& t : *tex) {
                if (!t.is_string()) continue;
                std::string s = t.get<std::string>();
                // Drops the 10 characters of the default namespace: "minecraft:flame" becomes
                // "flame", while "other:flame" stays whole.
                if (s.rfind("minecraft:", 0) == 0) s.erase(0, 10);
                textures.push_back(std::move(s));
            }
            // A particle with no usable texture name is left out, so each listed one has at least
            // one.
            if (textures.empty()) continue;
            found.emplace_back(name.substr(0, name.size() - 5), std::move(textures));
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Json out = Json::array();
    for (auto& [id, textures] : found) {
        Json p = Json::object();
        p["id"] = id;
        p["textures"] = textures;
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace gx::rp
