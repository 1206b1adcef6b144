// Version preparation against a loopback HTTPS server serving a manifest, version data and
// generated client archives.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/failure.hpp"
#include "core/json.hpp"
#include "core/safe_name.hpp"
#include "mc_assets/prepare.hpp"
#include "test_support/fixture_process.hpp"
#include "test_support/paths.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"
#include "test_support/time_scale.hpp"
#include "zip_writer.hpp"

namespace {

namespace fs = std::filesystem;
using gx::Json;
using namespace gx::mc_assets;

// A file that cannot be opened reads as an empty string, so a missing file fails a content
// comparison instead of throwing.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Makes the parent folders and replaces old content. The stream is a temporary, closed at the end
// of its statement, so the data is in the file before the caller sends a request that depends on
// it.
void write_all(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << data;
}

// Content that depends only on the name (and a variant for the one file that changes).
std::string content_for(const std::string& name, std::size_t size) {
    std::string out;
    std::uint32_t x = 2166136261u;
    // The name is folded into a 32-bit seed whose overflow wraps by definition, so a test can call
    // this again with the same name and size to get the expected bytes.
    for (char c : name) x = (x ^ static_cast<unsigned char>(c)) * 16777619u;
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after a short
        // period.
        out.push_back(static_cast<char>(x >> 24));
    }
    return out;
}

// A client archive of a few thousand entries: wanted files in groups separated by large
// unwanted ones, folder entries, item definitions and names that must not become paths.
std::vector<zip_writer::Entry> client_entries(const std::string& changed_texture = {}) {
    std::vector<zip_writer::Entry> e;
    e.push_back({"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"});
    e.push_back({"version.json", R"({"id":"x","world_version":4000,"pack_version":{"resource_major":64,"resource_minor":1}})"});
    e.push_back({"assets/minecraft/textures/", ""});
    for (int i = 0; i < 1200; ++i) {
        std::string name = "assets/minecraft/textures/block/t" + std::to_string(i) + ".png";
        std::string data = content_for(name, 60 + i % 90);
        // Only the named texture gets longer and different; the other entries stay equal between
        // two archives, which lets one version take them from another's folder.
        if (name == changed_texture) data += "changed";
        e.push_back({name, data, i % 3 == 0});
    }
    e.push_back({"net/game/Big.class", content_for("big", 150000)});  // a gap larger than 64 KiB
    for (int i = 0; i < 150; ++i) {
        std::string name = "assets/minecraft/blockstates/b" + std::to_string(i) + ".json";
        e.push_back({name, R"({"variants":{"":{"model":"minecraft:block/b)" + std::to_string(i) + "\"}}}", true});
    }
    for (int i = 0; i < 1000; ++i) {
        std::string name = "assets/minecraft/models/block/b" + std::to_string(i) + ".json";
        e.push_back({name, R"({"parent":"block/cube_all","textures":{"all":"block/t)" + std::to_string(i) + "\"}}", true});
        // Ten item models are scattered among the block models. They are unwanted, and the first
        // test checks that their folder is never created.
        if (i % 100 == 0) e.push_back({"assets/minecraft/models/item/i" + std::to_string(i) + ".json", "{}"});
    }
    // This entry makes the answer's `item_definitions` true although the file itself is not kept.
    e.push_back({"assets/minecraft/items/stone.json", "{}"});
    e.push_back({"assets/minecraft/sounds/big.ogg", content_for("ogg", 90000)});
    for (int i = 0; i < 10; ++i) e.push_back({"assets/minecraft/particles/p" + std::to_string(i) + ".json", "{}", true});
    e.push_back({"assets/minecraft/lang/en_us.json", R"({"block.minecraft.stone":"Stone"})", true});
    // The first name climbs out of its folder by `..`, the second hides a separator as a
    // backslash. Neither may appear among the recorded files.
    e.push_back({"assets/minecraft/textures/../../../escape.png", "evil"});
    e.push_back({"assets/minecraft/textures/block\\back.png", "evil"});
    return e;
}

// Collects progress payloads, which may arrive from two preparations at once. Tests read the list
// without the lock, so they do it only after the preparation has returned.
struct Events {
    std::mutex mutex;
    std::vector<Json> list;
    std::function<void(const Json&)> hook;
    void add(const Json& p) {
        std::function<void(const Json&)> h;
        {
            std::lock_guard<std::mutex> g(mutex);
            list.push_back(p);
            // The hook is copied under the lock and called after its release, so a slow hook, or
            // one that reports progress itself, does not block on this mutex.
            h = hook;
        }
        if (h) h(p);
    }
};

// Gives each test its own server, web folder and cache, while the certificates are shared by the
// whole suite. A test adds versions, builds a context and calls prepare_version, then judges the
// result by the cache folder, the collected events and the server's request log.
class PrepareTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { certs_ = new test_support::TempDir(); }
    static void TearDownTestSuite() {
        delete certs_;
        certs_ = nullptr;
    }

    // The order matters: port 0 lets the system choose a free port, so the base address is known
    // only once the server runs, and the manifest, whose links contain that address, comes last.
    void SetUp() override {
        write_all(web_ / "routes.json", "[]");
        fs::create_directories(web_ / "root");
        server_ = std::make_unique<test_support::FixtureProcess>(std::vector<std::string>{
            "python3", (test_support::fixtures_dir() / "https_server.py").string(), "--certs", certs_->path().string(),
            "--root", (web_ / "root").string(), "--routes", (web_ / "routes.json").string(), "--log",
            (web_ / "log.jsonl").string(), "--port", "0"});
        base_ = "https://127.0.0.1:" + std::to_string(server_->port());
        write_manifest();
    }

    // Publishes one version: archive, detail file and a new manifest. `jar_path` changes only the
    // link in the detail file; the archive is still stored under `/v/`, and the announced size is
    // still the real one. A test can thus point the link to a route that answers with something
    // else.
    void add_version(const std::string& id, const std::string& zip, const std::string& jar_path = {}) {
        std::string path = jar_path.empty() ? "/v/" + id + ".jar" : jar_path;
        write_all(web_ / "root" / ("v/" + id + ".jar"), zip);
        Json detail = {{"downloads", {{"client", {{"url", base_ + path}, {"size", zip.size()}}}}}};
        write_all(web_ / "root" / ("v/" + id + ".json"), detail.dump());
        versions_.push_back(id);
        write_manifest();
    }

    // Rewrites the whole manifest from `versions_`, so it can be called with no versions at all.
    // Only the id "1.0" is a release, which the command test relies on.
    void write_manifest() {
        Json list = Json::array();
        for (const auto& id : versions_) {
            list.push_back({{"id", id}, {"type", id == "1.0" ? "release" : "snapshot"}, {"url", base_ + "/v/" + id + ".json"},
                            {"releaseTime", "2026-01-01T00:00:00+00:00"}});
        }
        write_all(web_ / "root/mc/game/version_manifest_v2.json", Json{{"versions", list}}.dump());
    }

    // The returned context holds a reference to `events`, which must therefore outlive it.
    // `stall_seconds` goes to both clients, so a test can shorten the wait for a silent server.
    PrepareContext context(Events& events, long stall_seconds = 10) {
        std::string ca = (certs_->path() / "ca.pem").string();
        return PrepareContext{cache_ / "mc-assets", base_ + "/mc/game/version_manifest_v2.json",
                              gx::HttpClient({5, stall_seconds, 30}, ca), gx::HttpClient({5, stall_seconds, 0}, ca),
                              [&events](const Json& p) { events.add(p); }};
    }

    // Requests logged so far for one path, in order.
    std::vector<Json> requests_for(const std::string& path) const {
        std::vector<Json> out;
        std::ifstream in(web_ / "log.jsonl");
        for (std::string line; std::getline(in, line);) {
            Json j = Json::parse(line);
            if (j["path"] == path) out.push_back(j);
        }
        return out;
    }

    // Turns only gx::Failure into text. Another exception type escapes and fails the test, and a
    // success gives a text that no case expects.
    std::string prepare_failure(const PrepareContext& ctx, const std::string& version) {
        try {
            prepare_version(ctx, version);
        } catch (const gx::Failure& e) {
            return e.what();
        }
        return "<no failure>";
    }

    static test_support::TempDir* certs_;
    test_support::TempDir web_;
    test_support::TempDir cache_;
    // Declared after the folders, so it is destroyed before them and the server is gone when its
    // files are removed.
    std::unique_ptr<test_support::FixtureProcess> server_;
    std::string base_;
    std::vector<std::string> versions_;
};

test_support::TempDir* PrepareTest::certs_ = nullptr;

TEST_F(PrepareTest, FillsTheCacheFromRangesReportsProgressAndReusesOtherVersions) {
    // Version 1.0 fills an empty cache, 1.1 differs from it in one texture, and 1.2 is the very
    // same archive. The preparations must run in this order, since each later count of requests
    // depends on what the earlier ones left in the cache.
    std::string zip = zip_writer::make_zip(client_entries());
    add_version("1.0", zip);
    add_version("1.1", zip_writer::make_zip(client_entries("assets/minecraft/textures/block/t7.png")));
    add_version("1.2", zip);

    Events ev;
    auto ctx = context(ev);
    // The blanks around the version are trimmed: the answer and the folder use "1.0".
    Json answer = prepare_version(ctx, " 1.0\t");
    fs::path dir = cache_ / "mc-assets/1.0";
    EXPECT_EQ(answer["version"], "1.0");
    EXPECT_EQ(answer["pack_format"], 64);
    EXPECT_EQ(answer["pack_format_minor"], 1);
    EXPECT_EQ(answer["item_definitions"], true);
    EXPECT_EQ(answer["assets_dir"], (dir / "assets").string());
    EXPECT_EQ(read_all(dir / ".complete"), "ok");

    // Every wanted file is there, byte for byte; nothing else, nothing outside the folder.
    std::size_t wanted = 0;
    // The list is generated again and is equal to the one in the archive, because its content
    // depends on the names alone. The filter keeps 2362 entries: 1200 textures, 150 blockstates,
    // 1000 block models, 10 particles, the language file and version.json.
    for (const auto& e : client_entries()) {
        bool keep = (e.name.find("/textures/block/t") != std::string::npos || e.name.find("/blockstates/") != std::string::npos ||
                     e.name.find("/models/block/") != std::string::npos || e.name.find("/particles/") != std::string::npos ||
                     e.name == "version.json" || e.name == "assets/minecraft/lang/en_us.json");
        if (!keep) continue;
        ++wanted;
        // ASSERT stops at the first difference, which avoids thousands of equal messages.
        ASSERT_EQ(read_all(dir / e.name), e.data) << e.name;
    }
    EXPECT_FALSE(fs::exists(dir / "assets/minecraft/models/item"));
    EXPECT_FALSE(fs::exists(dir / "assets/minecraft/items"));
    EXPECT_FALSE(fs::exists(cache_ / "escape.png"));
    EXPECT_FALSE(fs::exists(dir.parent_path().parent_path() / "escape.png"));
    auto record = parse_cached_version(read_all(dir / "_files.json"));
    ASSERT_TRUE(record);
    // The equal count shows that the record holds no unwanted entry; the loop above proved only
    // that the wanted ones exist.
    EXPECT_EQ(record->files.size(), wanted);
    EXPECT_TRUE(record->item_definitions);

    // Progress: check, directory, entry requests with growing done, then done.
    ASSERT_GE(ev.list.size(), 5u);
    EXPECT_EQ(ev.list[0], progress_payload("1.0", "Sprawdzam pliki wersji", 0, 0));
    EXPECT_EQ(ev.list[1]["phase"], "Pobieram spis plików");
    // A directory record has 46 fixed bytes followed by the name. The 2379 entries alone would
    // give 109434 bytes, and their names carry the total past the bound of 138000.
    EXPECT_GT(ev.list[1]["total"].get<std::uint64_t>(), 3000u * 46);
    EXPECT_EQ(ev.list[2]["phase"], "Pobieram tekstury");
    EXPECT_EQ(ev.list[2]["done"], 0);
    std::uint64_t total = ev.list[2]["total"];
    std::uint64_t last = 0;
    // Starts after the three events checked above and leaves out the last one, "Gotowe". `done`
    // has to grow strictly, so no event may repeat a value.
    for (std::size_t i = 3; i + 1 < ev.list.size(); ++i) {
        EXPECT_EQ(ev.list[i]["phase"], "Pobieram tekstury");
        EXPECT_GT(ev.list[i]["done"].get<std::uint64_t>(), last);
        last = ev.list[i]["done"];
    }
    EXPECT_EQ(last, total);
    EXPECT_EQ(ev.list.back(), progress_payload("1.0", "Gotowe", total, total));
    auto jar = requests_for("/v/1.0.jar");
    ASSERT_GE(jar.size(), 4u);  // tail, directory, and the entry spans (the big unwanted files split them)
    // Without the tail and directory requests on one side, and the check, directory, zero and
    // final events on the other, one progress event remains for each entry request.
    EXPECT_EQ(jar.size() - 2, ev.list.size() - 4);
    for (const auto& r : jar) EXPECT_EQ(r["headers"]["Range"].get<std::string>().rfind("bytes=", 0), 0u);
    // The first request takes the last 65536 bytes, where the archive's end record lies. Both ends
    // of a Range are inclusive, hence size - 1.
    EXPECT_EQ(jar[0]["headers"]["Range"], "bytes=" + std::to_string(zip.size() - 65536) + "-" + std::to_string(zip.size() - 1));

    // A complete folder is answered without any request.
    std::size_t logged = requests_for("/mc/game/version_manifest_v2.json").size();
    // The manifest count is compared as well, so a cached version is shown to need no network at
    // all, not merely no archive.
    EXPECT_EQ(prepare_version(ctx, "1.0"), answer);
    EXPECT_EQ(requests_for("/mc/game/version_manifest_v2.json").size(), logged);
    EXPECT_EQ(requests_for("/v/1.0.jar").size(), jar.size());

    // One changed file: tail, directory and one entry request.
    ev.list.clear();
    prepare_version(ctx, "1.1");
    EXPECT_EQ(requests_for("/v/1.1.jar").size(), 3u);
    // Texture 7 was generated with 60 + 7 % 90 = 67 bytes before the suffix was added.
    EXPECT_EQ(read_all(cache_ / "mc-assets/1.1/assets/minecraft/textures/block/t7.png"),
              content_for("assets/minecraft/textures/block/t7.png", 67) + "changed");
    EXPECT_EQ(read_all(cache_ / "mc-assets/1.1/assets/minecraft/textures/block/t8.png"),
              read_all(dir / "assets/minecraft/textures/block/t8.png"));

    // Everything found elsewhere: no entry request at all.
    ev.list.clear();
    Json again = prepare_version(ctx, "1.2");
    EXPECT_EQ(again["version"], "1.2");
    EXPECT_EQ(requests_for("/v/1.2.jar").size(), 2u);
    // The four events are check, directory, a start with nothing to fetch, and the end. The total
    // is 0 because only bytes to download are counted, not reused files.
    ASSERT_EQ(ev.list.size(), 4u);
    EXPECT_EQ(ev.list[2], progress_payload("1.2", "Pobieram tekstury", 0, 0));
    EXPECT_EQ(ev.list[3], progress_payload("1.2", "Gotowe", 0, 0));
    // Reused files are recorded too, so this version can serve as a source for later ones.
    EXPECT_EQ(parse_cached_version(read_all(cache_ / "mc-assets/1.2/_files.json"))->files.size(), wanted);
}

TEST_F(PrepareTest, ReadsZip64ArchivesAndSmallArchivesFromOffsetZero) {
    std::vector<zip_writer::Entry> small;
    // Here `pack_version` is a plain number instead of an object, so there is no minor part and
    // the answer carries null. With no `items` entry, `item_definitions` is false.
    small.push_back({"version.json", R"({"pack_version":15})"});
    for (int i = 0; i < 120; ++i) small.push_back({"assets/minecraft/blockstates/s" + std::to_string(i) + ".json", "{}"});
    small.push_back({"assets/minecraft/models/block/s.json", "{}"});
    small.push_back({"assets/minecraft/particles/p.json", "{}"});
    std::string z64 = zip_writer::make_zip(small, true);
    std::string plain = zip_writer::make_zip(small);
    // The whole archive must fit in the 65536-byte tail. If it grew beyond that, the range would
    // no longer start at 0 and the request counts below would change.
    ASSERT_LT(z64.size(), 65536u);
    add_version("z64", z64);
    add_version("small", plain);
    Events ev;
    auto ctx = context(ev);
    // The order counts: "small" takes its files from the folder that "z64" leaves behind.
    for (const char* v : {"z64", "small"}) {
        Json answer = prepare_version(ctx, v);
        EXPECT_EQ(answer["pack_format"], 15) << v;
        EXPECT_TRUE(answer["pack_format_minor"].is_null()) << v;
        EXPECT_EQ(answer["item_definitions"], false) << v;
        EXPECT_TRUE(fs::exists(cache_ / "mc-assets" / v / ".complete")) << v;
    }
    // The tail holds the whole archive: its ZIP64 records and directory need no request of their own.
    auto jar = requests_for("/v/z64.jar");
    // One request for the tail and one for the entries.
    ASSERT_EQ(jar.size(), 2u);
    EXPECT_EQ(jar[0]["headers"]["Range"], "bytes=0-" + std::to_string(z64.size() - 1));
    // The second version found every file in the first: the tail is its only request.
    EXPECT_EQ(requests_for("/v/small.jar").size(), 1u);
}

TEST_F(PrepareTest, AZip64EndRecordBeforeTheTailTakesOneMoreRequestOf56Bytes) {
    std::string zip = zip_writer::make_zip(client_entries(), true, true);
    add_version("far", zip);
    Events ev;
    auto ctx = context(ev);
    EXPECT_EQ(prepare_version(ctx, "far")["pack_format"], 64);
    auto jar = requests_for("/v/far.jar");
    ASSERT_GE(jar.size(), 3u);
    // The second request, straight after the tail, is the one for the ZIP64 end record, whose
    // fixed part is 56 bytes long.
    std::string range = jar[1]["headers"]["Range"];
    unsigned long long first = 0, last = 0;
    ASSERT_EQ(std::sscanf(range.c_str(), "bytes=%llu-%llu", &first, &last), 2);
    EXPECT_EQ(last - first + 1, 56u);
    // The record ends before the tail begins, so it could not have been read from the bytes
    // already fetched.
    EXPECT_LT(last, zip.size() - 65536);
    EXPECT_EQ(read_all(cache_ / "mc-assets/far/assets/minecraft/lang/en_us.json"), R"({"block.minecraft.stone":"Stone"})");
}

TEST_F(PrepareTest, ServersThatIgnoreRangesOrSendTooLittle) {
    std::vector<zip_writer::Entry> e{{"version.json", R"({"pack_version":15})"}};
    for (int i = 0; i < 100; ++i) e.push_back({"assets/minecraft/blockstates/s" + std::to_string(i) + ".json", "{}"});
    std::string zip = zip_writer::make_zip(e);
    // The links point to `/r/`, where the routes below decide the answer, while the detail files
    // still announce the size of the full archive.
    add_version("whole", zip, "/r/whole.jar");
    add_version("short", zip, "/r/short.jar");
    add_version("partial", zip, "/r/partial.jar");
    write_all(web_ / "whole.jar", zip);
    // A 200 answer with the whole file is accepted in place of a range. A 200 with two bytes is
    // too short for the announced size, and a 206 with two bytes is too short for the requested
    // range; each has its own text.
    write_all(web_ / "routes.json", R"([
        {"path": "/r/whole.jar", "status": 200, "body_file": "whole.jar"},
        {"path": "/r/short.jar", "status": 200, "body": "PK"},
        {"path": "/r/partial.jar", "status": 206, "body": "PK"}])");
    Events ev;
    auto ctx = context(ev);
    EXPECT_EQ(prepare_version(ctx, "whole")["pack_format"], 15);
    EXPECT_EQ(read_all(cache_ / "mc-assets/whole/version.json"), R"({"pack_version":15})");
    EXPECT_EQ(prepare_failure(ctx, "short"), "Niepełny plik klienta.");
    EXPECT_EQ(prepare_failure(ctx, "partial"), "Serwer zwrócił niepełny fragment pliku.");
}

TEST_F(PrepareTest, FailuresGiveTheirTextsAndLeaveNoMarker) {
    // The entry's stored checksum does not match its data, so the download itself succeeds and the
    // check after it fails.
    std::vector<zip_writer::Entry> bad_crc{{"version.json", "{}", false, true}};
    add_version("crc", zip_writer::make_zip(bad_crc));
    add_version("missing", "x", "/v/not-there.jar");
    // 30000 equal bytes contain no end record, so the archive is fetched but no directory can be
    // found in it.
    add_version("junk", std::string(30000, 'j'));
    write_all(web_ / "root/bad/notjson.json", "<html>oops</html>");
    write_all(web_ / "root/bad/noversions.json", R"({"latest":{}})");
    write_all(web_ / "root/bad/entry.json", R"({"versions":[{"id":"a"}]})");
    Events ev;
    auto ctx = context(ev);
    struct Row {
        std::string manifest;  // empty: the good one
        std::string version;
        std::string text;      // expected text, or its beginning when prefix
        bool prefix;
    };
    const std::vector<Row> rows = {
        {"", "nope", "Nie znaleziono wersji 'nope' w oficjalnym manifeście Mojang", false},
        {"", "a/b", "Nieprawidłowa nazwa: 'a/b'", false},
        {"", " ", "Nieprawidłowa nazwa: ''", false},
        {"", "crc", "Niezgodna suma kontrolna pliku version.json - pobieranie przerwane.", false},
        {"", "missing", "Serwer zwrócił błąd HTTP: 404 Not Found", false},
        {"", "junk", "Nie znaleziono spisu treści pliku klienta.", false},
        {"/bad/notjson.json", "x", "Nieprawidłowa odpowiedź manifestu wersji: invalid JSON (invalid literal) at line 1, column 1", false},
        {"/bad/noversions.json", "x", "Nieprawidłowa odpowiedź manifestu wersji: missing field `versions`", false},
        {"/bad/entry.json", "a", "Nieprawidłowa odpowiedź manifestu wersji: missing field `url`", false},
        {"/bad/absent.json", "x", "Nieprawidłowa odpowiedź manifestu wersji: invalid JSON (", true},
    };
    for (const auto& row : rows) {
        // The address is set for each row, so a row with a broken manifest does not affect the
        // next one.
        ctx.manifest_url = base_ + (row.manifest.empty() ? "/mc/game/version_manifest_v2.json" : row.manifest);
        ev.list.clear();
        std::string text = prepare_failure(ctx, row.version);
        // For an address that does not exist, the parser meets whatever error page the server
        // sends, so only the beginning of the text is fixed.
        if (row.prefix) {
            EXPECT_EQ(text.rfind(row.text, 0), 0u) << row.version << ": " << text;
        } else {
            EXPECT_EQ(text, row.text) << row.version;
        }
        // A refused name fails before an event or a folder is made, so these checks apply to
        // accepted names alone. For those, the first event and the folder come even when the
        // manifest turns out to lack the version, but never the marker or the final event.
        if (gx::is_safe_name(row.version)) {
            EXPECT_EQ(ev.list.at(0), progress_payload(row.version, "Sprawdzam pliki wersji", 0, 0));
            EXPECT_NE(ev.list.back()["phase"], "Gotowe");
            EXPECT_TRUE(fs::is_directory(cache_ / "mc-assets" / row.version));
            EXPECT_FALSE(fs::exists(cache_ / "mc-assets" / row.version / ".complete"));
        }
    }
    // A failed lookup leaves just the empty folder, with no partial files in it.
    EXPECT_TRUE(fs::is_empty(cache_ / "mc-assets/nope"));
    // Nothing is expected to listen on this port, so the connection itself fails. The text after
    // the colon comes from the network layer and is not compared.
    ctx.manifest_url = "https://127.0.0.1:1/mc/game/version_manifest_v2.json";
    EXPECT_EQ(prepare_failure(ctx, "x").rfind("Nie udało się pobrać listy wersji Minecraft: ", 0), 0u);
}

TEST_F(PrepareTest, AStalledArchiveFailsInTimeReleasesTheLockAndTheNextPreparationWorks) {
    std::string zip = zip_writer::make_zip(client_entries());
    add_version("s", zip);
    Events ev;
    // Two seconds without data instead of ten, so that the stall is noticed quickly.
    auto ctx = context(ev, 2);
    // Once the directory has been read, the archive stops sending its entries.
    ev.hook = [this](const Json& p) {
        if (p["phase"] == "Pobieram tekstury") {
            write_all(web_ / "routes.json", R"([{"path": "/v/s.jar", "status": 206, "stall": true}])");
        }
    };
    auto started = std::chrono::steady_clock::now();
    std::string text = prepare_failure(ctx, "s");
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(text.rfind("Pobieranie nie powiodło się: ", 0), 0u) << text;
    // The bound leaves ample room above the two-second stall limit for slow machines, yet still
    // catches a wait that never ends.
    EXPECT_LT(took, std::chrono::seconds(15));
    EXPECT_FALSE(fs::exists(cache_ / "mc-assets/s/.complete"));
    EXPECT_EQ(ev.list.back()["phase"], "Pobieram tekstury");

    // The hook has to go first: left in place, it would put the stalling route back during the
    // second preparation.
    ev.hook = nullptr;
    write_all(web_ / "routes.json", "[]");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a new mtime for the routes file
    // Success here also shows that the failed run gave up its lock; otherwise this call would wait
    // for it.
    Json answer = prepare_version(ctx, "s");
    EXPECT_EQ(answer["version"], "s");
    EXPECT_EQ(read_all(cache_ / "mc-assets/s/.complete"), "ok");
}

TEST_F(PrepareTest, TheQuickTestOfACompleteFolderNeedsAHundredBlockstates) {
    std::vector<zip_writer::Entry> e{{"version.json", R"({"pack_version":15})"},
                                     {"assets/minecraft/models/block/s.json", "{}"},
                                     {"assets/minecraft/particles/p.json", "{}"},
                                     {"assets/minecraft/items/s.json", "{}"}};
    // Exactly 100 blockstates, the smallest number the quick test accepts, so that removing a
    // single file tips it over.
    for (int i = 0; i < 100; ++i) e.push_back({"assets/minecraft/blockstates/s" + std::to_string(i) + ".json", "{}"});
    add_version("q", zip_writer::make_zip(e));
    Events ev;
    auto ctx = context(ev);
    prepare_version(ctx, "q");
    fs::path dir = cache_ / "mc-assets/q";
    std::size_t first = requests_for("/v/q.jar").size();
    prepare_version(ctx, "q");
    EXPECT_EQ(requests_for("/v/q.jar").size(), first);  // 100 entries pass

    fs::remove(dir / "assets/minecraft/blockstates/s0.json");  // 99: rebuilt
    // A file that belongs to no archive shows whether the folder is cleared on a rebuild or merely
    // completed.
    write_all(dir / "stray.txt", "left by someone");
    prepare_version(ctx, "q");
    EXPECT_GT(requests_for("/v/q.jar").size(), first);
    EXPECT_TRUE(fs::exists(dir / "assets/minecraft/blockstates/s0.json"));
    EXPECT_FALSE(fs::exists(dir / "stray.txt"));

    // Without "item_definitions" the record does not parse: the answer comes from the folder.
    write_all(dir / "_files.json", R"({"files":{}})");
    std::size_t before = requests_for("/v/q.jar").size();
    // The archive did have an `items` entry, but the entry is not kept on disk, so the folder
    // gives false until the directory is created by hand below.
    EXPECT_EQ(prepare_version(ctx, "q")["item_definitions"], false);
    fs::create_directories(dir / "assets/minecraft/items");
    EXPECT_EQ(prepare_version(ctx, "q")["item_definitions"], true);
    // An unreadable record alone does not make the folder incomplete: nothing was downloaded
    // again.
    EXPECT_EQ(requests_for("/v/q.jar").size(), before);
}

TEST_F(PrepareTest, TwoPreparationsOfOneVersionRunOneAfterTheOther) {
    add_version("1.0", zip_writer::make_zip(client_entries()));
    Events ev;
    auto ctx = context(ev);
    Json a, b;
    // Each thread writes its own answer, and both are read only after the joins. The shared event
    // list is guarded by its mutex.
    std::thread t1([&] { a = prepare_version(ctx, "1.0"); });
    std::thread t2([&] { b = prepare_version(ctx, "1.0"); });
    t1.join();
    t2.join();
    EXPECT_EQ(a, b);
    // The second preparation waits for the first, then finds a complete folder and answers without
    // asking for the manifest. Two requests would mean that both had done the work.
    EXPECT_EQ(requests_for("/mc/game/version_manifest_v2.json").size(), 1u);
}

TEST_F(PrepareTest, CommandsThroughTheRouter) {
    add_version("1.0", zip_writer::make_zip(client_entries()));
    // This archive is not valid, which does no harm: the version is only listed, never prepared.
    add_version("1.1", "x");
    // The variables direct the program to the loopback server, make it accept that server's
    // certificate and place its data in the test's own cache folder instead of the user's.
    std::vector<std::string> env{"/usr/bin/env", "GANTRIX_MANIFEST_HOST=" + base_,
                                 "GANTRIX_CA_FILE=" + (certs_->path() / "ca.pem").string(),
                                 "XDG_DATA_HOME=" + cache_.path().string(), GANTRIX_INVOKE_PATH};
    auto run = [&](std::vector<std::string> args) {
        std::vector<std::string> argv = env;
        argv.insert(argv.end(), args.begin(), args.end());
        // A full preparation runs inside the child, so it gets a long limit, stretched further
        // where the test run is scaled for slow machines.
        return test_support::run_command(argv, {}, test_support::scaled(std::chrono::seconds(60)));
    };
    auto list = run({"rp_list_mc_versions"});
    ASSERT_TRUE(list.exited_ok()) << list.err;
    // Both sides are parsed, so spacing in the output does not matter.
    EXPECT_EQ(Json::parse(list.out), Json::parse(R"([{"id":"1.0","version_type":"release"},{"id":"1.1","version_type":"snapshot"}])"));

    auto prep = run({"rp_prepare_version", R"({"version":" 1.0 "})"});
    ASSERT_TRUE(prep.exited_ok()) << prep.err;
    Json answer = Json::parse(prep.out);
    EXPECT_EQ(answer["assets_dir"], (cache_ / "com.velmor.gantrix/mc-assets/1.0/assets").string());
    // Events go to stderr, one per line, as the word `event`, the name and the payload, which
    // keeps stdout pure JSON. The payload of the first line is cut out between this prefix and the
    // line's end.
    const std::string prefix = "event rp-download-progress ";
    ASSERT_EQ(prep.err.rfind(prefix, 0), 0u) << prep.err;
    EXPECT_EQ(Json::parse(prep.err.substr(prefix.size(), prep.err.find('\n') - prefix.size())),
              progress_payload("1.0", "Sprawdzam pliki wersji", 0, 0));
    EXPECT_NE(prep.err.find("\"phase\":\"Gotowe\""), std::string::npos);

    auto missing = run({"rp_prepare_version", "{}"});
    EXPECT_FALSE(missing.exited_ok());
    // Only the name of the missing key is looked for, not the full message.
    EXPECT_NE(missing.err.find("version"), std::string::npos);
}

}  // namespace
