/*
 * Keeps the list of texture packs as JSON in texture_packs.json under the application-data folder.
 * Loading caps the size, checks the encoding, parses, looks for repeated fields and then builds
 * the records; saving goes the other way and replaces the file atomically. The two share one size
 * cap, so a saved store can be loaded again. Saving alone takes no lock, so a change based on what
 * was loaded belongs in update_texture_pack_store, which holds the lock over both steps.
 */
#include "resourcepack/pack_store.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>

#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/safe_name.hpp"
#include "core/text.hpp"
#include "resourcepack/common.hpp"

namespace gx::rp {

namespace {

constexpr std::size_t kMaxStoreBytes = 64u << 20;

// What the reader takes and the writer writes at most: kMaxStoreBytes, or less when
// GANTRIX_TEST_PACK_STORE_CAP (bytes) is set, so that a test proves the cap on a small store.
std::size_t store_cap() {
    const char* v = std::getenv("GANTRIX_TEST_PACK_STORE_CAP");
    // strtoull would accept leading blanks and a sign, and turn "-1" into a huge number, so the
    // first character must be a digit.
    if (!v || *v < '0' || *v > '9') return kMaxStoreBytes;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(v, &end, 10);
    // "1000" gives a cap of 1000 bytes, while "12kb" and "0" fall back to kMaxStoreBytes.
    if (*end != '\0' || n == 0) return kMaxStoreBytes;
    // The variable can only lower the cap; a number too big for strtoull comes back as its maximum
    // and is cut here too.
    return static_cast<std::size_t>(std::min<unsigned long long>(n, kMaxStoreBytes));
}

// Refuses a record's own field (or "packs") given twice in one object.
class DuplicateCheck : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        // One set for each open object, so "id" may occur in every record but not twice in the
        // same one.
        keys_.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        static const std::set<std::string> named = {"packs", "id", "name", "local_path", "base_version"};
        // Names outside the list may repeat. Returning false stops the parse at the first repeated
        // name.
        if (named.count(k) && !keys_.back().insert(k).second) {
            duplicate = k;
            return false;
        }
        return true;
    }
    bool end_object() override {
        keys_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    // Empty while no repeat was found.
    std::string duplicate;

private:
    std::vector<std::set<std::string>> keys_;
};

// The reference points into `obj` and is valid only as long as that is. A field holding null
// counts as present; text_member then refuses it by type.
const Json& member(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) throw Failure(std::string("missing field `") + key + "`");
    return *it;
}

std::string text_member(const Json& obj, const char* key) {
    const Json& v = member(obj, key);
    if (!v.is_string()) throw Failure(std::string("invalid type for `") + key + "`: expected a text");
    return v.get<std::string>();
}

}  // namespace

TexturePackProject read_pack_record(const Json& value) {
    if (!value.is_object()) throw Failure("invalid type: expected a texture pack record (an object)");
    TexturePackProject p;
    p.id = text_member(value, "id");
    p.name = text_member(value, "name");
    p.local_path = text_member(value, "local_path");
    // An absent base_version and a null one both read as no value. Fields not named here are
    // dropped, so the next save writes the record without them.
    auto it = value.find("base_version");
    if (it != value.end() && !it->is_null()) {
        if (!it->is_string()) throw Failure("invalid type for `base_version`: expected a text or null");
        p.base_version = it->get<std::string>();
    }
    return p;
}

TexturePackStore read_pack_store(std::string_view text) {
    if (!valid_utf8(text)) throw Failure("stream did not contain valid UTF-8");
    // The mark is itself valid UTF-8, so the check above lets it through.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") throw Failure("invalid JSON (byte-order mark) at line 1, column 1");
    Json doc = parse_json(text);
    DuplicateCheck check;
    // A parsed object holds one value for each key, so a repeat can't be seen in `doc`; the text
    // is walked a second time to find it.
    Json::sax_parse(text, &check);
    if (!check.duplicate.empty()) throw Failure("duplicate field `" + check.duplicate + "`");
    if (!doc.is_object()) throw Failure("invalid type: expected the texture pack store (an object)");
    const Json& packs = member(doc, "packs");
    if (!packs.is_array()) throw Failure("invalid type for `packs`: expected an array");
    TexturePackStore store;
    // One bad record fails the whole read. Ids are not compared, so two records with the same id
    // are both kept.
    for (const Json& record : packs) store.packs.push_back(read_pack_record(record));
    return store;
}

Json pack_record_json(const TexturePackProject& pack) {
    Json j = Json::object();
    j["id"] = pack.id;
    j["name"] = pack.name;
    j["local_path"] = pack.local_path;
    j["base_version"] = pack.base_version ? Json(*pack.base_version) : Json(nullptr);
    return j;
}

std::string write_pack_store(const TexturePackStore& store) {
    Json doc = Json::object();
    doc["packs"] = Json::array();
    for (const auto& p : store.packs) doc["packs"].push_back(pack_record_json(p));
    // Letters outside ASCII are written as they are. Invalid UTF-8 becomes U+FFFD instead of
    // throwing, since read_pack_store would refuse a file with such bytes.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::filesystem::path texture_pack_store_path(const std::filesystem::path& app_data) {
    create_folders(app_data);
    return app_data / "texture_packs.json";
}

TexturePackStore load_texture_pack_store(const std::filesystem::path& app_data) {
    auto path = texture_pack_store_path(app_data);
    // A store not there yet loads as an empty list, but unreadable content throws, so an update
    // stops before it could overwrite that file.
    if (!metadata_ok(path)) return {};
    return read_pack_store(read_whole_file(path, store_cap()));
}

void save_texture_pack_store(const std::filesystem::path& app_data, const TexturePackStore& store) {
    std::string text = write_pack_store(store);
    // Never more than the reader takes: the file on disk stays the last readable one.
    if (text.size() > store_cap()) throw Failure(kPackStoreTooLarge);
    // The text is complete and measured before the file is touched; a size equal to the cap still
    // passes.
    replace_file_atomically(texture_pack_store_path(app_data), text);
}

void update_texture_pack_store(const std::filesystem::path& app_data,
                               const std::function<void(TexturePackStore&)>& change) {
    // Taken before the load and held until return, so `change` works on the current list. If it
    // throws, nothing is saved.
    FileLock lock = lock_store_file(texture_pack_store_path(app_data));
    TexturePackStore store = load_texture_pack_store(app_data);
    change(store);
    save_texture_pack_store(app_data, store);
}

std::filesystem::path texture_pack_dir(const std::filesystem::path& app_data, std::string_view id) {
    // " abc " gives texture-packs/abc. The folder is only named here, not created.
    return app_data / "texture-packs" / check_safe_name(trim_white_space(id));
}

}  // namespace gx::rp
