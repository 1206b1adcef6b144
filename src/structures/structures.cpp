/*
 * Serves a library folder of structure files to the interface by name, reads and writes files at a
 * caller's own path, and answers the block ids and data version found in a version folder. File
 * contents cross the command boundary as Base64 text. The by-name commands pass the name through
 * check_structure_name before joining it to structures_dir(), while the two path commands use the
 * path as given. Nothing is remembered between calls: each command looks at the disk again, and
 * refusals travel as a thrown Failure.
 */
#include "structures/structures.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>

#include "core/app_data.hpp"
#include "core/atomic_file.hpp"
#include "core/base64.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "core/safe_name.hpp"
#include "core/text.hpp"
#include "mc_assets/version_dirs.hpp"

namespace gx::structures {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxVersionJson = 16u << 20;

bool ends_with(std::string_view text, std::string_view end) {
    // The size test comes first because the subtraction is unsigned: a text shorter than the
    // ending would wrap around to a huge offset and make substr throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool has_structure_ending(std::string_view name) { return ends_with(name, ".schem") || ends_with(name, ".nbt"); }

// Lets unique_ptr close the directory on every way out, including a throw in the middle of a
// listing. The descriptor from dirfd belongs to the same DIR and must not be closed separately.
struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

}  // namespace

std::string read_structure_bytes(const fs::path& path) { return read_regular_file(path); }

std::string check_structure_name(std::string_view name) {
    std::string checked = check_safe_name(name);
    // The ending is tested on the checked name, and the comparison is case-sensitive: "house.NBT"
    // is refused.
    if (!has_structure_ending(checked)) throw Failure("Budowla musi mieć rozszerzenie .schem albo .nbt.");
    return checked;
}

fs::path structures_dir() {
    fs::path dir = ensure_app_data_dir() / "structures";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw Failure(errno_text(ec.value()));
    return dir;
}

void remove_stale_structure_temporaries(const fs::path& dir) {
    remove_stale_entries(dir, [](std::string_view structure) {
        // The exception of the name check is turned into a plain no here, so a temporary belonging
        // to some other file name does not abort the sweep.
        try {
            check_structure_name(structure);
        } catch (const Failure&) {
            return false;
        }
        return true;
    }, false);
}

std::vector<StructureFileEntry> list_structures_in(const fs::path& dir) {
    DirHandle d(::opendir(dir.c_str()));
    if (!d) throw Failure(errno_text(errno));
    const int fd = ::dirfd(d.get());
    std::vector<StructureFileEntry> out;
    while (dirent* e = ::readdir(d.get())) {
        std::string_view raw(e->d_name);
        if (raw == "." || raw == "..") continue;
        // The converted name is for the answer only. The stat calls below use the raw d_name,
        // since a name that is not valid UTF-8 would no longer match the file once converted.
        std::string name = utf8_lossy(raw);
        if (!has_structure_ending(name)) continue;
        struct stat st {};
        // The first call follows symbolic links, the second looks at the link itself. A dangling
        // link is therefore still listed, with its own size and time, while an entry deleted since
        // readdir fails both and is left out.
        if (::fstatat(fd, e->d_name, &st, 0) != 0 && ::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // A negative time would turn into an enormous number in the unsigned field and sort as the
        // newest entry.
        if (st.st_mtim.tv_sec < 0) continue;  // before 1970
        out.push_back({std::move(name), static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_mtim.tv_sec)});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const StructureFileEntry& a, const StructureFileEntry& b) { return a.modified > b.modified; });
    return out;
}

std::vector<std::string> block_ids_in(const fs::path& version_dir) {
    DirHandle d(::opendir((version_dir / "assets/minecraft/blockstates").c_str()));
    if (!d) {
        throw Failure("Brak definicji bloków tej wersji - otwórz ją raz w Zevivozuruv Odurozuze, żeby się pobrała.");
    }
    std::vector<std::string> ids;
    while (dirent* e = ::readdir(d.get())) {
        std::string_view raw(e->d_name);
        if (raw == "." || raw == "..") continue;
        std::string name = utf8_lossy(raw);
        // Five is the length of ".json": "stone.json" has 10 characters, so the first 5 give
        // "stone". Entries with other endings are passed over.
        if (ends_with(name, ".json")) ids.push_back(name.substr(0, name.size() - 5));
    }
    std::stable_sort(ids.begin(), ids.end());
    return ids;
}

// Reports every kind of trouble as nothing: a file that cannot be read, bad JSON, a document that
// is not an object, a missing key or a value of the wrong type. The caller can then still answer
// the block list.
std::optional<std::int64_t> data_version_in(const fs::path& version_dir) {
    auto text = try_read_whole_file(version_dir / "version.json", kMaxVersionJson);
    if (!text) return std::nullopt;
    auto doc = try_parse_json(*text);
    if (!doc || !doc->is_object()) return std::nullopt;
    auto it = doc->find("world_version");
    if (it == doc->end()) return std::nullopt;
    // is_number_integer is also true for unsigned values, so those are excluded here and go
    // through the range check below. Past the int64 maximum the cast would give a wrong number, so
    // the answer is nothing.
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<std::int64_t>();
    if (it->is_number_unsigned() && it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(it->get<std::uint64_t>());
    }
    return std::nullopt;
}

}  // namespace gx::structures

namespace gx {

namespace {

using namespace structures;

std::string read_as_base64(const std::filesystem::path& path) { return base64_encode(read_structure_bytes(path)); }

void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    replace_file_atomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

void register_structures_commands(Router& router) {
    router.on("st_list", [](Call&) -> Json {
        Json out = Json::array();
        for (auto& e : list_structures_in(structures_dir())) {
            out.push_back(Json{{"name", std::move(e.name)}, {"size", e.size}, {"modified", e.modified}});
        }
        return out;
    });
    router.on("st_read", [](Call& call) -> Json {
        std::string name = check_structure_name(call.args.text("name"));
        return read_as_base64(structures_dir() / name);
    });
    router.on("st_write", [](Call& call) -> Json {
        std::string name = call.args.text("name");
        std::string data = call.args.text("dataBase64");
        check_structure_name(name);
        std::filesystem::path dir = structures_dir();
        remove_stale_structure_temporaries(dir);
        // The Base64 text is decoded before write_bytes is entered, so a failure in decoding
        // leaves an existing structure as it was.
        write_bytes(dir / name, base64_decode_strict(data));
        return nullptr;
    });
    router.on("st_delete", [](Call& call) -> Json {
        std::string name = check_structure_name(call.args.text("name"));
        std::filesystem::path path = structures_dir() / name;
        // unlink removes a symbolic link itself, not the file it points to, and a missing file is
        // reported as an error instead of passing as deleted.
        if (::unlink(path.c_str()) != 0) throw Failure(errno_text(errno));
        return nullptr;
    });
    // A file chosen anywhere on disk may be large: read on the blocking pool, never on the main thread.
    router.on("st_read_path", [](Call& call) -> Json {
        std::string path = call.args.text("path");
        return call.runtime.blocking([&] { return Json(read_as_base64(path)); });
    });
    router.on("st_write_path", [](Call& call) -> Json {
        std::string path = call.args.text("path");
        std::string data = call.args.text("dataBase64");
        remove_stale_temporaries_unlocked(path);
        write_bytes(path, base64_decode_strict(data));
        return nullptr;
    });
    router.on("st_block_list", [](Call& call) -> Json {
        std::filesystem::path dir = mc_assets::mc_assets_version_dir(call.args.text("version"));
        // The folder is worked out beforehand and only the directory scan and JSON parsing go to
        // the pool. Missing block definitions fail the whole command, whereas a missing data
        // version becomes null.
        return call.runtime.blocking([&] {
            Json out = Json::object();
            out["blocks"] = block_ids_in(dir);
            auto version = data_version_in(dir);
            out["data_version"] = version ? Json(*version) : Json(nullptr);
            return out;
        });
    });
}

}  // namespace gx
