/*
 * Fills one folder per Minecraft version with files taken from the client archive and answers the
 * pack format read from it. prepare_version decides by the `.complete` marker and a quick look at
 * the folder whether work is needed; download_version_assets then goes from the manifest to the
 * version's details, to the archive's central directory and on to byte ranges of the archive.
 * Entries whose CRC-32 and size match a file of another finished folder are copied instead of
 * fetched. The write order carries the meaning: entry files first, then `_files.json`, and
 * `.complete` last, so the marker stands for everything before it.
 */
#include "mc_assets/prepare.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <atomic>
#include <mutex>
#include <thread>
#include <set>
#include <system_error>

#include "core/app_data.hpp"
#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/safe_name.hpp"
#include "core/settings.hpp"
#include "mc_assets/client_jar.hpp"
#include "mc_assets/version_dirs.hpp"

namespace gx::mc_assets {

namespace fs = std::filesystem;

namespace {

// Counts the calling thread too, so at most three helper threads run beside it.
constexpr std::size_t kWriteThreads = 4;
constexpr const char* kPhaseCheck = "Sprawdzam pliki wersji";
constexpr const char* kPhaseDirectory = "Pobieram spis plików";
constexpr const char* kPhaseTextures = "Pobieram tekstury";
constexpr const char* kPhaseDone = "Gotowe";

// One preparation at a time, whatever the version.
std::mutex& preparation_lock() {
    static std::mutex lock;
    return lock;
}

// The default case takes signed and unsigned integers alike, so an error text does not tell them
// apart.
const char* json_kind(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "boolean";
        case Json::value_t::string: return "string";
        case Json::value_t::array: return "sequence";
        case Json::value_t::object: return "map";
        case Json::value_t::number_float: return "floating point";
        default: return "integer";
    }
}

[[noreturn]] void wrong_type(const Json& v, const char* expected) {
    throw Failure(std::string("invalid type: ") + json_kind(v) + ", expected " + expected);
}

// The result points into obj, so obj must outlive it. type_name appears only in the error for a
// value that is not an object; a missing key is reported by its own name.
const Json& member(const Json& obj, const char* key, const char* type_name) {
    if (!obj.is_object()) wrong_type(obj, type_name);
    auto it = obj.find(key);
    if (it == obj.end()) throw Failure(std::string("missing field `") + key + "`");
    return *it;
}

std::string text_member(const Json& obj, const char* key, const char* type_name) {
    const Json& v = member(obj, key, type_name);
    if (!v.is_string()) wrong_type(v, "a string");
    return v.get<std::string>();
}

const Json& list_member(const Json& obj, const char* key, const char* type_name) {
    const Json& v = member(obj, key, type_name);
    if (!v.is_array()) wrong_type(v, "a sequence");
    return v;
}

// Parsed non-negative integers are held as unsigned, so they need the upper bound:
// 9223372036854775807 passes and 9223372036854775808 does not. Signed values always fit, and a
// fraction such as 3.0 is refused.
bool fits_i64(const Json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX);
    return v.is_number_integer();
}


// Cache files go through a temporary name (never a half-written file under the final name);
// entry files are written in place: a folder without its marker is never read as a cache, and
// the next preparation removes it whole.
void write_file_replacing(const fs::path& path, std::string_view data) { replace_file_atomically(path, data, false); }
void write_file(const fs::path& path, std::string_view data) { write_file_in_place(path, data); }

// Creates the parent folders of entry paths, each folder once per preparation.
class Folders {
public:
    void parents_of(const fs::path& path) {
        fs::path parent = path.parent_path();
        // Insertion doubles as the test: a known parent costs no file system call.
        if (!made_.insert(parent.native()).second) return;
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) {
            // Forgets the folder again, so that a later call does not take it for created.
            made_.erase(parent.native());
            throw Failure(ec.message());
        }
    }

private:
    std::set<std::string> made_;
};

// Copies in place, like write_file; a copy that fails is fetched and written over instead.
bool copy_file_to(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

std::optional<std::string> read_text(const fs::path& path) { return try_read_whole_file(path); }

// Does not follow links, so a dangling link counts as present too.
bool exists_any(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

bool is_dir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// The quick test of a complete folder.
bool folder_passes(const fs::path& dir) {
    // Cheap signs only: the record, two model and particle folders and enough blockstates. No file
    // is opened or compared with the record.
    if (!exists_any(dir / "_files.json")) return false;
    if (!is_dir(dir / "assets/minecraft/models/block")) return false;
    if (!is_dir(dir / "assets/minecraft/particles")) return false;
    std::error_code ec;
    fs::directory_iterator it(dir / "assets/minecraft/blockstates", ec), end;
    if (ec) return false;
    std::size_t count = 0;
    // Counting stops at 100, so a large folder takes no longer to test. 99 entries fail and 100
    // pass.
    for (; it != end && count < 100; it.increment(ec)) {
        if (ec) return false;
        ++count;
    }
    return count >= 100;
}

// Does nothing without a sink, and keeps a sink's exception from ending a download that is going
// well.
void emit(const PrepareContext& ctx, const std::string& version, const char* phase, std::uint64_t done,
          std::uint64_t total) {
    if (!ctx.progress) return;
    try {
        ctx.progress(progress_payload(version, phase, done, total));
    } catch (...) {
        // A failure to send is ignored.
    }
}

// Transport trouble leaves as HttpError and unusable text as Failure; callers word the two
// differently.
Json fetch_json(const HttpClient& client, const std::string& url) {
    HttpReply reply = client.get(url);
    return parse_json(reply.body);
}

}  // namespace

std::string manifest_url_for(const std::string& host) {
    std::string h = host;
    while (!h.empty() && h.back() == '/') h.pop_back();
    return h + "/mc/game/version_manifest_v2.json";
}

PrepareContext context_from_settings(ProgressSink progress) {
    const Settings s = Settings::get();
    HttpLimits metadata{10, s.http_stall_seconds, 120};
    // Ranged reads; a server that ignores the range sends the whole archive.
    HttpLimits archive{10, s.http_stall_seconds, 0, 512ull << 20};
    return PrepareContext{mc_assets_root(), manifest_url_for(s.manifest_host), HttpClient(metadata, s.ca_file),
                          HttpClient(archive, s.ca_file), std::move(progress)};
}

std::vector<std::pair<std::string, std::string>> parse_version_list(const std::string& body) {
    Json doc = parse_json(body);
    std::vector<std::pair<std::string, std::string>> out;
    // One malformed entry fails the whole list; nothing is skipped. The document is a named local
    // because the loop walks a reference into it.
    for (const Json& v : list_member(doc, "versions", "struct RawManifest")) {
        std::string id = text_member(v, "id", "struct RawVersion");
        out.emplace_back(std::move(id), text_member(v, "type", "struct RawVersion"));
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> list_versions(const HttpClient& client, const std::string& url) {
    HttpReply reply;
    try {
        reply = client.get(url);
    } catch (const HttpError& e) {
        // Before any reply the manifest counts as not downloaded; once a reply has begun, the
        // trouble is reported as an invalid answer.
        if (!e.reply_started()) throw Failure(std::string("Nie udało się pobrać listy wersji Minecraft: ") + e.what());
        throw Failure(std::string("Nieprawidłowa odpowiedź manifestu wersji: ") + e.what());
    }
    try {
        return parse_version_list(reply.body);
    } catch (const Failure& e) {
        throw Failure(std::string("Nieprawidłowa odpowiedź manifestu wersji: ") + e.what());
    }
}

Json progress_payload(const std::string& version, const std::string& phase, std::uint64_t done, std::uint64_t total) {
    return Json{{"version", version}, {"phase", phase}, {"done", done}, {"total", total}};
}

Json cached_version_json(const CachedVersion& record) {
    Json files = Json::object();
    // Each file becomes a two-element array, CRC-32 first and size second, the order
    // parse_cached_version reads.
    for (const auto& [name, v] : record.files) files[name] = Json::array({v.first, v.second});
    return Json{{"item_definitions", record.item_definitions}, {"files", files}};
}

std::string cached_version_text(const CachedVersion& record) {
    // Written member by member: the names are unique already, and an object of thousands of
    // members is slow to build in an insertion-ordered JSON value.
    std::string out = record.item_definitions ? "{\"item_definitions\":true,\"files\":{" : "{\"item_definitions\":false,\"files\":{";
    bool first = true;
    for (const auto& [name, v] : record.files) {
        if (!first) out += ',';
        first = false;
        // The name goes through the JSON writer for its quotes and escapes. A single file gives,
        // for example, {"item_definitions":true,"files":{"a.png":[7,20]}}.
        out += to_json_text(Json(name));
        out += ":[" + std::to_string(v.first) + "," + std::to_string(v.second) + "]";
    }
    out += "}}";
    return out;
}

// Accepts an object with both members or the positional form [item_definitions, files]. Anything
// out of shape, down to a single file entry, rejects the whole record, and callers go on as if
// there were none.
std::optional<CachedVersion> parse_cached_version(const std::string& text) {
    // A map-backed value: parsing thousands of members into an insertion-ordered one is quadratic.
    auto parsed = try_parse_json<nlohmann::json>(text);
    if (!parsed) return std::nullopt;
    nlohmann::json& doc = *parsed;
    const nlohmann::json* items = nullptr;
    const nlohmann::json* files = nullptr;
    if (doc.is_object()) {
        auto a = doc.find("item_definitions");
        auto b = doc.find("files");
        if (a == doc.end() || b == doc.end()) return std::nullopt;
        items = &*a;
        files = &*b;
    } else if (doc.is_array() && doc.size() == 2) {
        items = &doc[0];
        files = &doc[1];
    } else {
        return std::nullopt;
    }
    if (!items->is_boolean() || !files->is_object()) return std::nullopt;
    CachedVersion record;
    record.item_definitions = items->get<bool>();
    for (const auto& [name, v] : files->items()) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_unsigned() || !v[1].is_number_unsigned()) {
            return std::nullopt;
        }
        std::uint64_t crc = v[0].get<std::uint64_t>();
        // Tested before the narrowing cast: 4294967296 would otherwise become 0 and could match an
        // unrelated file.
        if (crc > 0xFFFFFFFFu) return std::nullopt;
        // The map-backed value yields its names in sorted order, so the end is the right hint and
        // each insertion avoids a search.
        record.files.emplace_hint(record.files.end(), name, std::make_pair(static_cast<std::uint32_t>(crc), v[1].get<std::uint64_t>()));
    }
    return record;
}

// Understands three layouts. A plain 8 gives format 8 without a minor;
// {"resource_major":75,"resource_minor":1} gives 75 and 1; {"resource":15} gives 15 without a
// minor. The major form is tried before the older-style single member.
PackVersion read_pack_version(const fs::path& version_json) {
    auto text = read_text(version_json);
    if (!text) {
        throw Failure(
            "Ta wersja Minecrafta nie zawiera informacji o formacie paczki (version.json) - wybierz nowszą wersję.");
    }
    Json doc = parse_json(*text);
    if (!doc.is_object() || !doc.contains("pack_version")) {
        throw Failure("Brak pola pack_version w version.json tej wersji - wybierz nowszą wersję.");
    }
    const Json& pv = doc["pack_version"];
    if (fits_i64(pv)) return {pv.get<std::int64_t>(), std::nullopt};
    if (pv.is_object()) {
        auto major = pv.find("resource_major");
        if (major != pv.end() && fits_i64(*major)) {
            auto minor = pv.find("resource_minor");
            // With a major number, a missing or unusable minor counts as 0. In the other layouts
            // it stays unset, which prepare_version answers as null.
            std::int64_t m = (minor != pv.end() && fits_i64(*minor)) ? minor->get<std::int64_t>() : 0;
            return {major->get<std::int64_t>(), m};
        }
        auto res = pv.find("resource");
        if (res != pv.end() && fits_i64(*res)) return {res->get<std::int64_t>(), std::nullopt};
    }
    throw Failure("Nieznany układ pack_version w version.json tej wersji.");
}

// Maps (CRC-32, size) to a file on disk, taken from the records of the other version folders. This
// is only a saving: an unreadable root, folder or record makes the map smaller and raises no
// error.
std::map<std::pair<std::uint32_t, std::uint64_t>, fs::path> collect_reusable_assets(const fs::path& root,
                                                                                    const fs::path& version_dir) {
    std::map<std::pair<std::uint32_t, std::uint64_t>, fs::path> map;
    std::error_code ec;
    fs::directory_iterator it(root, ec), end;
    if (ec) return map;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        fs::path dir = it->path();
        // The folder being filled is no source for itself. Both are direct children of the root,
        // so comparing the last path part is enough.
        if (dir.filename() == version_dir.filename()) continue;
        // Without the marker the record may be absent or describe a folder that was never
        // finished.
        if (!exists_any(dir / ".complete")) continue;
        auto text = read_text(dir / "_files.json");
        if (!text) continue;
        auto record = parse_cached_version(*text);
        if (!record) continue;
        for (const auto& [name, key] : record->files) {
            // The first file found for a key stays; another with the same key would serve equally.
            if (map.count(key)) continue;
            // Names come from a file on disk: they must stay inside that folder.
            if (auto path = join_inside(dir, name)) map.emplace(key, *path);
        }
    }
    return map;
}

// Expects version_dir to exist and leaves writing the marker to the caller. The returned record
// covers copied and fetched files alike. An exception leaves a partly filled folder without a
// marker.
CachedVersion download_version_assets(const PrepareContext& ctx, const std::string& version,
                                      const fs::path& version_dir) {
    emit(ctx, version, kPhaseCheck, 0, 0);

    Json manifest;
    try {
        manifest = fetch_json(ctx.metadata_client, ctx.manifest_url);
    } catch (const HttpError& e) {
        if (!e.reply_started()) throw Failure(std::string("Nie udało się pobrać listy wersji Minecraft: ") + e.what());
        throw Failure(std::string("Nieprawidłowa odpowiedź manifestu wersji: ") + e.what());
    } catch (const Failure& e) {
        throw Failure(std::string("Nieprawidłowa odpowiedź manifestu wersji: ") + e.what());
    }
    std::optional<std::string> detail_url;
    try {
        for (const Json& entry : list_member(manifest, "versions", "struct Manifest")) {
            std::string id = text_member(entry, "id", "struct Entry");
            std::string url = text_member(entry, "url", "struct Entry");
            // The first matching id wins, but the loop runs on, so a malformed entry after it
            // still fails the manifest.
            if (!detail_url && id == version) detail_url = url;
        }
    } catch (const Failure& e) {
        throw Failure(std::string("Nieprawidłowa odpowiedź manifestu wersji: ") + e.what());
    }
    if (!detail_url) throw Failure("Nie znaleziono wersji '" + version + "' w oficjalnym manifeście Mojang");

    std::string client_url;
    std::uint64_t client_size = 0;
    try {
        Json detail = fetch_json(ctx.metadata_client, *detail_url);
        const Json& downloads = member(detail, "downloads", "struct Detail");
        const Json& client = member(downloads, "client", "struct Downloads");
        client_url = text_member(client, "url", "struct Client");
        const Json& size = member(client, "size", "struct Client");
        // Refuses negative and fractional sizes before the value is read as unsigned.
        if (!size.is_number_unsigned()) wrong_type(size, "u64");
        client_size = size.get<std::uint64_t>();
    } catch (const HttpError& e) {
        // Only transport errors are converted here; a Failure from the member checks passes
        // through with its own text.
        throw Failure(e.what());
    }

    const HttpClient& client = ctx.archive_client;
    CentralDirectory cd = locate_central_directory(client, client_url, client_size);
    emit(ctx, version, kPhaseDirectory, 0, cd.size);
    std::vector<ClientJarEntry> entries = parse_central_directory(fetch_central_directory(client, client_url, cd));
    // The tail has served its purpose once the entries are parsed; from here on only cd.offset is
    // used.
    cd.tail = std::string();
    // Must come before any index is taken: to_fetch, target_of and the spans all refer to
    // positions in this order.
    sort_by_offset(entries);

    CachedVersion record;
    for (const auto& e : entries) {
        // A starts-with test over all entries, including those that are not wanted for the folder.
        if (e.name.rfind("assets/minecraft/items/", 0) == 0) {
            record.item_definitions = true;
            break;
        }
    }

    auto reusable = collect_reusable_assets(ctx.root, version_dir);
    Folders folders;
    std::vector<std::size_t> to_fetch;
    // Runs parallel to entries. A slot stays empty for an entry that is skipped or copied, and
    // only indexes in to_fetch are looked up later.
    std::vector<fs::path> target_of(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ClientJarEntry& e = entries[i];
        if (!is_wanted_client_entry(e.name)) continue;
        auto rel = safe_entry_path(e.name);
        if (!rel) continue;
        auto target = join_inside(version_dir, *rel);
        if (!target) continue;  // a "." piece: kept out of the folder's tree all the same
        // Recorded before it is known whether the file is copied or fetched: either way it is
        // written, or the function throws and no record is saved.
        record.files[e.name] = {e.crc32, e.uncompressed_size};
        auto found = reusable.find({e.crc32, e.uncompressed_size});
        std::error_code ec;
        // The recorded file may be gone by now. If its status cannot be read or it is not a
        // regular file, the entry is fetched like a new one.
        if (found != reusable.end() && (void(fs::status(found->second, ec)), !ec) && fs::is_regular_file(found->second, ec)) {
            folders.parents_of(*target);
            if (copy_file_to(found->second, *target)) continue;
        }
        // Reached also after a failed copy, since only a successful one continues the loop.
        to_fetch.push_back(i);
        target_of[i] = *target;
    }

    std::vector<FetchSpan> spans = build_fetch_spans(entries, cd.offset, to_fetch);
    std::uint64_t total = 0;
    // Progress counts the bytes of the ranges, not of the unpacked files: spans 0 to 1000 and 5000
    // to 5600 give a total of 1600.
    for (const auto& s : spans) total += s.end - s.start;
    std::uint64_t done = 0;
    emit(ctx, version, kPhaseTextures, 0, total);
    for (const FetchSpan& span : spans) {
        // One span is held in memory at a time and released before the next is requested.
        std::string bytes = fetch_range(client, client_url, span.start, span.end);
        std::string_view view(bytes);
        // Done before the threads start, because Folders has no lock around its set.
        for (std::size_t index : span.entries) folders.parents_of(target_of[index]);
        // Extracting and writing are independent per entry: a few threads share them, and the
        // failure of the earliest failing entry is the one reported.
        std::vector<std::string> errors(span.entries.size());
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            // The atomic counter hands out each position once; a thread ends when it draws one
            // past the last.
            for (std::size_t k = next++; k < span.entries.size(); k = next++) {
                std::size_t index = span.entries[k];
                const ClientJarEntry& e = entries[index];
                try {
                    // Turns the archive offset into one within the span: a header at 4600 in a
                    // span from 4000 lies at 600. If the reply is too short to reach it, an empty
                    // view is passed, since substr would throw for a start past the end.
                    std::uint64_t at = e.local_header_offset - span.start;
                    std::string content = extract_client_entry(e, at <= view.size() ? view.substr(at) : std::string_view{});
                    write_file(target_of[index], content);
                } catch (const std::exception& ex) {
                    // An exception leaving a thread function would end the program, so its text is
                    // kept for the calling thread.
                    errors[k] = ex.what();
                    // A message without text would read as success, hence the placeholder.
                    if (errors[k].empty()) errors[k] = "?";
                }
            }
        };
        // One helper for every 64 entries, up to three: 63 entries start none, 64 start one and
        // 192 or more start three.
        std::size_t helpers = std::min<std::size_t>(kWriteThreads - 1, span.entries.size() / 64);
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
        // The calling thread takes its share, so a small span is finished even without helpers.
        work();
        // The workers use locals by reference, and their error slots may be read only after they
        // have ended.
        for (auto& t : threads) t.join();
        for (const auto& err : errors) {
            if (!err.empty()) throw Failure(err);
        }
        done += span.end - span.start;
        emit(ctx, version, kPhaseTextures, done, total);
    }

    // Comes after the last span, so the record never names a file that is still to be written.
    write_file_replacing(version_dir / "_files.json", cached_version_text(record));
    emit(ctx, version, kPhaseDone, total, total);
    return record;
}

Json prepare_version(const PrepareContext& ctx, const std::string& version_argument) {
    // Checked before it becomes part of a path, because the folder built from it may be removed
    // whole below.
    std::string version = check_safe_name(trim_white_space(version_argument));
    fs::path dir = ctx.root / version;

    // Held through the download: a second caller for the same version waits, then finds the marker
    // and has nothing to fetch.
    std::lock_guard<std::mutex> hold(preparation_lock());
    std::error_code ec;
    // Dropping the marker is enough to send a damaged folder down the same path as an unfinished
    // one.
    if (exists_any(dir / ".complete") && !folder_passes(dir)) fs::remove_all(dir / ".complete", ec);
    if (!exists_any(dir / ".complete")) {
        // Starts from an empty folder, so leftovers of an interrupted run do not mix with the new
        // files.
        if (exists_any(dir)) {
            fs::remove_all(dir, ec);
            if (ec) throw Failure(ec.message());
        }
        fs::create_directories(dir, ec);
        if (ec) throw Failure(ec.message());
        if (!dir.has_parent_path()) throw Failure("Brak folderu wersji.");
        // The returned record is not used. It is read back from disk below, so a fresh folder and
        // a cached one are answered by the same code.
        download_version_assets(ctx, version, dir);
        write_file_replacing(dir / ".complete", "ok");
    }

    bool item_definitions = false;
    auto text = read_text(dir / "_files.json");
    std::optional<CachedVersion> record = text ? parse_cached_version(*text) : std::nullopt;
    // Without a readable record, the presence of the items folder decides.
    item_definitions = record ? record->item_definitions : is_dir(dir / "assets/minecraft/items");

    // Runs after the marker is set: a version with no usable version.json fails here, yet its
    // folder stays marked as complete.
    PackVersion pack = read_pack_version(dir / "version.json");
    Json answer = Json::object();
    answer["version"] = version;
    answer["pack_format"] = pack.format;
    answer["pack_format_minor"] = pack.minor ? Json(*pack.minor) : Json(nullptr);
    answer["item_definitions"] = item_definitions;
    answer["assets_dir"] = (dir / "assets").string();
    return answer;
}

}  // namespace gx::mc_assets
