/*
 * Fetches an archive over HTTP, hashes it with SHA-1 and unpacks it into a pack folder. The
 * vanilla path walks from the version manifest to the version's detail document to the client
 * archive, whose checksum comes from that document; the other path takes a URL and an optional
 * checksum from the caller. Both hold the whole archive in memory and compare the hash before the
 * folder is created, so a mismatch leaves the pack folder as it was.
 */
#include "resourcepack/downloads.hpp"

#include "core/failure.hpp"
#include "core/safe_name.hpp"
#include "core/settings.hpp"
#include "mc_assets/prepare.hpp"
#include "resourcepack/common.hpp"
#include "resourcepack/pack_zip.hpp"

namespace gx::rp {

namespace {

// 512 MiB, 536870912 bytes; the cap bounds memory, as an archive is held whole in the reply.
constexpr std::uint64_t kMaxArchiveBytes = 512ull << 20;

// Returns a reference into obj, so the document must outlive the result; type only serves the
// error text.
const Json& required(const Json& obj, const char* key, const char* type) {
    if (!obj.is_object()) throw Failure(std::string("invalid type: expected ") + type + " (an object)");
    auto it = obj.find(key);
    if (it == obj.end()) throw Failure(std::string("missing field `") + key + "` in " + type);
    return *it;
}

std::string required_text(const Json& obj, const char* key, const char* type) {
    const Json& v = required(obj, key, type);
    if (!v.is_string()) throw Failure(std::string("invalid type for `") + key + "` in " + type + ": expected a text");
    return v.get<std::string>();
}

Json result(const std::string& sha1, std::uint64_t files) {
    Json out = Json::object();
    out["sha1"] = sha1;
    out["files_extracted"] = files;
    return out;
}

}  // namespace

DownloadContext download_context_from_settings() {
    // One copy of the settings serves both clients, so they share the CA file and the stall limit.
    const Settings s = Settings::get();
    return DownloadContext{mc_assets::manifest_url_for(s.manifest_host), HttpClient(HttpLimits{10, s.http_stall_seconds, 120}, s.ca_file),
                           HttpClient(HttpLimits{10, s.http_stall_seconds, 0, kMaxArchiveBytes}, s.ca_file)};
}

Json download_vanilla_assets(const DownloadContext& ctx, const std::optional<std::string>& version,
                             const std::filesystem::path& pack_dir) {
    HttpReply manifest_reply;
    try {
        manifest_reply = ctx.metadata.get(ctx.manifest_url);
    } catch (const HttpError& e) {
        // reply_started picks the message: the fetch failed, or the reply that had begun was no
        // good.
        if (!e.reply_started()) throw Failure(std::string("Nie udało się pobrać listy wersji Minecraft: ") + e.what());
        throw Failure(std::string("Nieprawidłowa odpowiedź manifestu wersji: ") + e.what());
    }
    std::string release;
    std::vector<std::pair<std::string, std::string>> versions;
    try {
        Json doc = parse_json(manifest_reply.body);
        release = required_text(required(doc, "latest", "VersionManifest"), "release", "LatestVersions");
        const Json& list = required(doc, "versions", "VersionManifest");
        if (!list.is_array()) throw Failure("invalid type for `versions` in VersionManifest: expected an array");
        // One entry without id or url refuses the whole manifest, even when another version is
        // wanted.
        for (const Json& v : list) {
            std::string id = required_text(v, "id", "VersionEntry");
            versions.emplace_back(std::move(id), required_text(v, "url", "VersionEntry"));
        }
    } catch (const Failure& e) {
        throw Failure(std::string("Nieprawidłowa odpowiedź manifestu wersji: ") + e.what());
    }

    // A missing version and one of white space alone both mean the latest release; " 1.20 " is
    // looked up as "1.20".
    std::string chosen = version ? trim_white_space(*version) : std::string();
    if (chosen.empty()) chosen = release;
    // Points into versions, which must stay unchanged while url is in use. The first entry with
    // the id wins.
    const std::string* url = nullptr;
    for (const auto& [id, u] : versions) {
        if (id == chosen) {
            url = &u;
            break;
        }
    }
    if (!url) throw Failure("Nie znaleziono wersji '" + chosen + "' w oficjalnym manifeście Mojang");

    std::string client_url, expected;
    try {
        Json detail = parse_json(ctx.metadata.get(*url).body);
        const Json& client = required(required(detail, "downloads", "VersionDetail"), "client", "Downloads");
        client_url = required_text(client, "url", "DownloadEntry");
        expected = required_text(client, "sha1", "DownloadEntry");
    } catch (const HttpError& e) {
        throw Failure(e.what());
    }

    HttpReply archive;
    try {
        archive = ctx.archive.get(client_url);
    } catch (const HttpError& e) {
        if (!e.reply_started()) throw Failure(std::string("Pobieranie klienta Minecraft nie powiodło się: ") + e.what());
        throw Failure(e.what());
    }
    std::string actual = sha1_hex(archive.body);
    if (!equal_ignoring_ascii_case(expected, actual)) {
        throw Failure("Niezgodność sumy SHA1 klienta Minecraft (oczekiwano " + expected + ", otrzymano " + actual +
                      "). Plik NIE został rozpakowany.");
    }
    create_folders(pack_dir);
    return result(actual, extract_zip_bytes(archive.body, pack_dir, true));
}

Json download_pack(const DownloadContext& ctx, const std::string& url, const std::optional<std::string>& expected_sha1,
                   const std::filesystem::path& pack_dir) {
    if (url.rfind("https://", 0) != 0) {
        throw Failure("Pobieranie nie powiodło się: adres musi zaczynać się od https://");
    }
    HttpReply reply;
    try {
        reply = ctx.archive.get(url);
    } catch (const HttpError& e) {
        if (!e.reply_started()) throw Failure(std::string("Pobieranie nie powiodło się: ") + e.what());
        throw Failure(e.what());
    }
    if (reply.status < 200 || reply.status > 299) {
        throw Failure("Serwer zwrócił błąd HTTP: " + status_with_reason(reply.status));
    }
    std::string actual = sha1_hex(reply.body);
    if (expected_sha1) {
        std::string expected = trim_white_space(*expected_sha1);
        // With no checksum, or a blank one, there is nothing to compare and the archive is
        // unpacked; the computed hash is in the answer either way.
        if (!expected.empty() && !equal_ignoring_ascii_case(expected, actual)) {
            throw Failure("Niezgodność sumy SHA1: oczekiwano " + expected + ", otrzymano " + actual +
                          ". Plik NIE został rozpakowany.");
        }
    }
    create_folders(pack_dir);
    return result(actual, extract_zip_bytes(reply.body, pack_dir, false));
}

}  // namespace gx::rp
