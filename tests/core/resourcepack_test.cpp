/*
 * Checks texture pack storage, pack files, atlas building, ZIP export and import, and downloads,
 * both through fresh invoke processes and by direct calls into gx::rp. Home owns a temporary data
 * root and turns a process's exit code, stdout and stderr into a JSON answer or an error text.
 * Inputs are generated by pattern, png and zip_writer, and tests look at the files left on disk as
 * well as at the answers. PreparedVersion adds a version that counts as downloaded; Downloads adds
 * a local HTTPS server. Commands on one Home share its files, so their order within a test
 * matters.
 */
#include <atomic>
// The resource-pack commands through the real router (tools/invoke), on generated fixtures.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <zlib.h>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "core/base64.hpp"
#include "core/json.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "resourcepack/common.hpp"
#include "resourcepack/pack_files.hpp"
#include "resourcepack/pack_folder.hpp"
#include "resourcepack/pack_store.hpp"
#include "resourcepack/pack_zip.hpp"
#include "resourcepack/png.hpp"
#include "resourcepack/textures.hpp"
#include "test_support/env.hpp"
#include "test_support/files.hpp"
#include "test_support/fixture_process.hpp"
#include "test_support/paths.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"
#include "test_support/time_scale.hpp"
#include "zip_writer.hpp"

namespace {

namespace fs = std::filesystem;
using gx::Json;
using gx::rp::Image;
using test_support::TempDir;

std::string read_all(const fs::path& p) { return test_support::read_file(p); }
void write_all(const fs::path& p, const std::string& data) { test_support::write_file(p, data); }

// The text means two different things depending on ok. Calling json() makes sense for a successful
// answer; an error text is normally no JSON, and parsing it would throw.
struct Answer {
    bool ok;
    std::string text;  // stdout without the final newline, or the error text
    Json json() const { return Json::parse(text); }
};

// One data root per test; every command runs in a fresh invoke process.
struct Home {
    TempDir dir;
    // Extra NAME=value words for the child process alone. Code that a test calls directly does not
    // see them and needs its own setting, as the store cap test does with ScopedEnv.
    std::vector<std::string> env;
    fs::path app() const { return dir / "com.velmor.gantrix"; }
    // The program env takes leading NAME=value words as settings and runs the first word without
    // that form, so the extra settings must stand before the invoke path. Exit code 0 selects
    // stdout as the text, anything else stderr. Trailing newlines are cut so that tests compare
    // bare texts.
    Answer invoke(const std::string& command, const Json& args = Json::object()) const {
        std::vector<std::string> argv = {"/usr/bin/env", "XDG_DATA_HOME=" + dir.path().string()};
        argv.insert(argv.end(), env.begin(), env.end());
        argv.insert(argv.end(), {GANTRIX_INVOKE_PATH, command, args.dump()});
        auto r = test_support::run_command(argv, {}, test_support::scaled(std::chrono::seconds(60)));
        bool ok = test_support::exit_code(r.status) == 0;
        std::string text = ok ? r.out : r.err;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return {ok, text};
    }
    // A failed command is recorded as a test failure and answered with a null Json, so the error
    // text is never parsed and the test runs on. Commands without a result also answer null, which
    // is why tests can compare with nullptr.
    Json ok(const std::string& command, const Json& args = Json::object()) const {
        Answer a = invoke(command, args);
        EXPECT_TRUE(a.ok) << command << ": " << a.text;
        return a.ok ? a.json() : Json();
    }
    // The mirror of ok: an unexpected success is recorded, and its output is returned where the
    // caller expects an error text, so the comparison that follows shows what came instead.
    std::string fail(const std::string& command, const Json& args = Json::object()) const {
        Answer a = invoke(command, args);
        EXPECT_FALSE(a.ok) << command << " answered " << a.text;
        return a.text;
    }
};

// An opaque image whose pixel (x, y) is (x, y, seed, 255).
Image pattern(std::uint32_t w, std::uint32_t h, std::uint8_t seed = 7) {
    Image img(w, h);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            auto* p = &img.rgba[(std::size_t(y) * w + x) * 4];
            // Coordinates are cut to a byte, so they repeat from 256 on: column 300 is stored as
            // 44. Tests that read a pixel's position back from its colours use small coordinates.
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = seed;
            p[3] = 255;
        }
    return img;
}

std::string png(std::uint32_t w, std::uint32_t h, std::uint8_t seed = 7) { return gx::rp::encode_png(pattern(w, h, seed)); }

// The box of non-transparent pixels of a region: x, y, w, h.
std::array<std::uint32_t, 4> opaque_box(const Image& img, std::uint32_t x0 = 0, std::uint32_t y0 = 0,
                                        std::uint32_t size = 32) {
    // The minimum starts past the region and the maximum at 0, so the first opaque pixel sets all
    // four. Coordinates are relative to the region's corner, not to the image: in an atlas, x0 =
    // 32 with a pixel at column 44 counts as 12.
    std::uint32_t minx = size, miny = size, maxx = 0, maxy = 0;
    bool any = false;
    for (std::uint32_t y = 0; y < size; ++y)
        for (std::uint32_t x = 0; x < size; ++x) {
            if (img.rgba[(std::size_t(y0 + y) * img.width + x0 + x) * 4 + 3] == 0) continue;
            any = true;
            minx = std::min(minx, x), miny = std::min(miny, y), maxx = std::max(maxx, x), maxy = std::max(maxy, y);
        }
    // An empty region needs its own answer. The starting values would otherwise give 0 - 32 + 1 in
    // unsigned arithmetic, a huge width.
    if (!any) return {0, 0, 0, 0};
    // Both ends are inclusive, hence the + 1: columns 12 to 19 are 8 wide.
    return {minx, miny, maxx - minx + 1, maxy - miny + 1};
}

Image decode(const std::string& bytes) { return gx::rp::decode_png(bytes, {}); }

constexpr const char* kCrcMismatch =
    "suma kontrolna (CRC-32) rozpakowanych danych się nie zgadza - archiwum jest uszkodzone";

// ---------------------------------------------------------------- store and folders

TEST(TexturePackStore, GoldenFileReplaceDeleteAndRefusedFiles) {
    Home home;
    // Listing an unsaved store answers an empty array and makes the data folder, but not the store
    // file. The file appears with the first save.
    EXPECT_EQ(home.ok("list_texture_packs"), Json::array());
    EXPECT_TRUE(fs::is_directory(home.app()));
    EXPECT_FALSE(fs::exists(home.app() / "texture_packs.json"));

    auto save = [&](const Json& pack) { EXPECT_EQ(home.ok("save_texture_pack", {{"pack", pack}}), nullptr); };
    // The fields come in a different order, with one unknown key and without base_version. The
    // stored record has the fixed order id, name, local_path, base_version, drops the unknown key
    // and writes the missing value as null.
    save({{"local_path", "/p/a"}, {"name", "Łąka \"1\"\\"}, {"id", "a"}, {"junk", 1}});
    const std::string rec_a = "    {\n      \"id\": \"a\",\n      \"name\": \"Łąka \\\"1\\\"\\\\\",\n"
                              "      \"local_path\": \"/p/a\",\n      \"base_version\": null\n    }";
    EXPECT_EQ(read_all(home.app() / "texture_packs.json"), "{\n  \"packs\": [\n" + rec_a + "\n  ]\n}");
    save({{"id", "b"}, {"name", "B"}, {"local_path", "/p/b"}, {"base_version", "1.21"}});
    // Saving a known id replaces the record where it stands, so "a" is still first in the list
    // read below, ahead of "b".
    save({{"id", "a"}, {"name", "A2"}, {"local_path", "/p/a"}, {"base_version", nullptr}});
    Json list = home.ok("list_texture_packs");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].dump(), R"({"id":"a","name":"A2","local_path":"/p/a","base_version":null})");
    EXPECT_EQ(list[1].dump(), R"({"id":"b","name":"B","local_path":"/p/b","base_version":"1.21"})");

    // Two records with one id, edited by hand: save replaces the first, delete removes both.
    write_all(home.app() / "texture_packs.json",
              R"({"packs":[{"id":"x","name":"1","local_path":"p"},{"id":"y","name":"2","local_path":"p"},{"id":"x","name":"3","local_path":"p"}]})");
    save({{"id", "x"}, {"name", "new"}, {"local_path", "p"}});
    list = home.ok("list_texture_packs");
    EXPECT_EQ(list[0]["name"], "new");
    EXPECT_EQ(list[2]["name"], "3");
    EXPECT_EQ(home.ok("delete_texture_pack", {{"id", "x"}}), nullptr);
    EXPECT_EQ(home.ok("list_texture_packs").size(), 1u);
    EXPECT_EQ(home.ok("delete_texture_pack", {{"id", "y"}}), nullptr);
    EXPECT_EQ(read_all(home.app() / "texture_packs.json"), "{\n  \"packs\": []\n}");

    // Files that do not load are never overwritten.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"", "invalid JSON"},
        {"\xEF\xBB\xBF{\"packs\":[]}", "byte-order mark"},
        {R"({"packs":[],})", "invalid JSON"},
        {R"({"packs":[{"id":"a","id":"b","name":"n","local_path":"p"}]})", "duplicate field `id`"},
        {R"({"packs":[{"id":1,"name":"n","local_path":"p"}]})", "invalid type for `id`"},
        {R"({"packs":[{"name":"n","local_path":"p"}]})", "missing field `id`"},
        {R"({"packs":[]} x)", "invalid JSON"},
    };
    // Each unreadable store meets the list, save and delete commands in turn, and after all of
    // them its bytes must be the same. A save that treated a broken file as an empty store would
    // wipe the user's list.
    for (const auto& [text, reason] : bad) {
        write_all(home.app() / "texture_packs.json", text);
        for (const char* cmd : {"list_texture_packs", "save_texture_pack", "delete_texture_pack"}) {
            // Save and delete get valid arguments, so the refusal has to come from the store file
            // and not from a missing or malformed argument.
            Json args = Json::object();
            if (std::string(cmd) == "save_texture_pack") args["pack"] = {{"id", "z"}, {"name", "z"}, {"local_path", "z"}};
            if (std::string(cmd) == "delete_texture_pack") args["id"] = "z";
            std::string err = home.fail(cmd, args);
            EXPECT_NE(err.find(reason), std::string::npos) << text << " -> " << err;
        }
        EXPECT_EQ(read_all(home.app() / "texture_packs.json"), text);
    }
    // The store still holds the last broken text from the loop, yet the error names the argument.
    // Arguments are therefore decoded before the store is read.
    EXPECT_EQ(home.fail("save_texture_pack", {{"pack", {{"id", "a"}, {"name", 3}, {"local_path", "p"}}}}),
              "invalid argument 'pack' of command 'save_texture_pack': invalid type for `name`: expected a text");
}

// A store is never written larger than its reader takes: the save is refused and the file stays readable.
// Proved with the cap set small for the test (64 KiB in place of 64 MiB), for the reader and the writer alike.
TEST(TexturePackStore, NeverWrittenLargerThanItsReaderTakes) {
    const std::string cap = std::to_string(64u << 10);
    Home home;
    home.env = {"GANTRIX_TEST_PACK_STORE_CAP=" + cap};
    // The cap is set twice on purpose: Home's env reaches the invoke processes, while this one
    // reaches load_texture_pack_store, which the test calls in its own process further down.
    test_support::ScopedEnv in_this_process("GANTRIX_TEST_PACK_STORE_CAP", cap);
    fs::create_directories(home.app());
    const fs::path store = home.app() / "texture_packs.json";
    // Valid and compact at 40 KiB; its pretty form would be more than twice that.
    std::string text = "{\"packs\":[";
    std::size_t records = 0;
    // A compact record takes about 40 bytes, so the loop makes roughly a thousand of them. Written
    // back indented, with base_version added, each takes about 100 bytes, which brings the store
    // to some 100,000 bytes against a cap of 65,536.
    while (text.size() < (40u << 10)) {
        if (records) text += ',';
        text += R"({"id":"p)" + std::to_string(records++) + R"(","name":"","local_path":""})";
    }
    text += "]}";
    write_all(store, text);
    EXPECT_EQ(home.fail("save_texture_pack", {{"pack", {{"id", "new"}, {"name", "N"}, {"local_path", "/n"}}}}),
              gx::rp::kPackStoreTooLarge);
    // Even a delete is refused, although it makes the list shorter: it rewrites the whole store in
    // the indented form, and one record fewer still leaves it over the cap.
    EXPECT_EQ(home.fail("delete_texture_pack", {{"id", "p0"}}), gx::rp::kPackStoreTooLarge);
    EXPECT_TRUE(read_all(store) == text);
    // Loading proves the reader takes the 40 KiB file with every record, so both refusals above
    // came from the size of what would have been written, not from what was there.
    EXPECT_EQ(gx::rp::load_texture_pack_store(home.app()).packs.size(), records);
    // A store well under the cap is still written and read back.
    write_all(store, R"({"packs":[{"id":"p0","name":"","local_path":""}]})");
    EXPECT_EQ(home.ok("save_texture_pack", {{"pack", {{"id", "new"}, {"name", "N"}, {"local_path", "/n"}}}}), nullptr);
    EXPECT_EQ(gx::rp::load_texture_pack_store(home.app()).packs.size(), 2u);

    // The pack's text files, read back with the same cap.
    TempDir pack;
    const std::string file = "assets/tessarin/glyphs.json";
    // The limit for text files is inclusive: exactly 64 MiB is written and read back, and one byte
    // more is refused. Different fill letters tell the two apart, so the check after the refusal
    // can see that the first file survived.
    gx::rp::write_text_file(pack.path(), file, std::string(64u << 20, 'a'));
    EXPECT_EQ(gx::rp::read_text_file(pack.path(), file)->size(), 64u << 20);
    try {
        gx::rp::write_text_file(pack.path(), file, std::string((64u << 20) + 1, 'b'));
        ADD_FAILURE() << "a text file past the cap was written";
    } catch (const gx::Failure& e) {
        EXPECT_STREQ(e.what(), gx::rp::kTextFileTooLarge);
    }
    EXPECT_EQ(gx::rp::read_text_file(pack.path(), file)->substr(0, 1), "a");
    gx::rp::write_pack_meta(pack.path(), "Opis", 46, std::nullopt);
    try {
        // The description alone already fills the 64 MiB, and the JSON around it pushes the file
        // past the limit. The earlier description must still be readable afterwards.
        gx::rp::write_pack_meta(pack.path(), std::string(64u << 20, 'd'), 46, std::nullopt);
        ADD_FAILURE() << "pack.mcmeta past the cap was written";
    } catch (const gx::Failure& e) {
        EXPECT_STREQ(e.what(), gx::rp::kTextFileTooLarge);
    }
    EXPECT_EQ(gx::rp::read_pack_meta(pack.path()).description, "Opis");
}

TEST(TexturePackStore, PackFoldersByIdTrimmedAndChecked) {
    Home home;
    fs::path dir = home.app() / "texture-packs" / "my-pack_1.0";
    // Trimming covers Unicode white space, not just ASCII: U+3000 is the ideographic space. The
    // command also creates the folder or leaves an existing one as it is, which the file written
    // next and the second call show.
    EXPECT_EQ(home.ok("rp_pack_dir", {{"id", " \tmy-pack_1.0\u3000"}}), dir.string());
    write_all(dir / "keep.txt", "x");
    EXPECT_EQ(home.ok("rp_pack_dir", {{"id", "my-pack_1.0"}}), dir.string());
    EXPECT_EQ(read_all(dir / "keep.txt"), "x");
    for (const char* cmd : {"rp_pack_dir", "rp_remove_pack_dir"}) {
        // The second value is the name the error quotes, and it is the trimmed one: " .. " is
        // reported as "..". Letters outside ASCII, inner spaces, both kinds of slash and the dot
        // names are refused alike by making and by removing a folder.
        for (auto [id, shown] : std::vector<std::pair<std::string, std::string>>{
                 {"", ""}, {"   ", ""}, {".", "."}, {" .. ", ".."}, {"a/b", "a/b"}, {"a\\b", "a\\b"}, {"a b", "a b"}, {"żółw", "żółw"}}) {
            EXPECT_EQ(home.fail(cmd, {{"id", id}}), "Nieprawidłowa nazwa: '" + shown + "'") << cmd << " " << id;
        }
    }
    // Removing a folder that does not exist succeeds, so a caller need not check first. The last
    // check of this test makes sure the shared parent folder outlives the pack.
    EXPECT_EQ(home.ok("rp_remove_pack_dir", {{"id", "missing"}}), nullptr);
    EXPECT_EQ(home.ok("rp_remove_pack_dir", {{"id", " my-pack_1.0 "}}), nullptr);
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_TRUE(fs::exists(home.app() / "texture-packs"));
}

TEST(TexturePackStore, SavedIdsAreFolderNames) {
    Home home;
    EXPECT_EQ(home.ok("save_texture_pack", {{"pack", {{"id", "good-1.0_x"}, {"name", "G"}, {"local_path", "/g"}}}}), nullptr);
    const std::string stored = read_all(home.app() / "texture_packs.json");
    // Saving does not trim, unlike the folder commands: " a" is refused and quoted with its space.
    // An id stored with a space would otherwise name a different folder from the one the folder
    // commands look up.
    for (const std::string id : {"../../v2", "", " ", "..", ".", "a/b", "a\\b", " a", "a b", "żółw"}) {
        EXPECT_EQ(home.fail("save_texture_pack", {{"pack", {{"id", id}, {"name", "N"}, {"local_path", "/n"}}}}),
                  "Nieprawidłowa nazwa: '" + id + "'")
            << id;
    }
    EXPECT_EQ(read_all(home.app() / "texture_packs.json"), stored);
}

// ---------------------------------------------------------------- pack.mcmeta

TEST(PackMeta, GoldenFilesOfBothFormsAndReadingBack) {
    Home home;
    TempDir t;
    fs::path pack = t / "new/pack";
    std::string desc = "Paczka \"ż\"\\\nłąka";
    // The folder and its parent do not exist yet, so the write has to create both. The format
    // number is stored as given, even when negative, and the quote, backslash and line break in
    // the description must survive the JSON escaping.
    EXPECT_EQ(home.ok("rp_write_pack_meta", {{"packDir", pack.string()}, {"description", desc}, {"packFormat", -3}}), nullptr);
    EXPECT_EQ(read_all(pack / "pack.mcmeta"),
              "{\n  \"pack\": {\n    \"description\": \"Paczka \\\"ż\\\"\\\\\\nłąka\",\n    \"pack_format\": -3\n  }\n}");
    EXPECT_EQ(home.ok("rp_read_meta", {{"packDir", pack.string()}}).dump(), Json({{"pack_format", -3}, {"description", desc}}).dump());

    write_all(pack / "pack.mcmeta", R"({"language":{"x":1},"pack":{"pack_format":1,"description":"o"}})");
    // Passing a minor version selects the other form: min_format and max_format as [64, 0] pairs
    // and no pack_format. The file is written anew, so the "language" section that was in it is
    // gone.
    EXPECT_EQ(home.ok("rp_write_pack_meta",
                      {{"packDir", pack.string()}, {"description", "d"}, {"packFormat", 64}, {"packFormatMinor", 0}}),
              nullptr);
    EXPECT_EQ(read_all(pack / "pack.mcmeta"),
              "{\n  \"pack\": {\n    \"description\": \"d\",\n    \"max_format\": [\n      64,\n      0\n    ],\n"
              "    \"min_format\": [\n      64,\n      0\n    ]\n  }\n}");
    // The reader looks at pack_format alone, so a file in the pair form comes back as 0. The text
    // comparison also fixes the order of the keys in the answer.
    EXPECT_EQ(home.ok("rp_read_meta", {{"packDir", pack.string()}}).dump(), R"({"pack_format":0,"description":"d"})");
    // A null minor version counts the same as a missing one: the file goes back to the single
    // number, even though it held pairs a moment ago.
    EXPECT_EQ(home.ok("rp_write_pack_meta",
                      {{"packDir", pack.string()}, {"description", "d"}, {"packFormat", 15}, {"packFormatMinor", nullptr}}),
              nullptr);
    EXPECT_EQ(read_all(pack / "pack.mcmeta"), "{\n  \"pack\": {\n    \"description\": \"d\",\n    \"pack_format\": 15\n  }\n}");
    EXPECT_EQ(home.ok("rp_write_meta", {{"packDir", (t / "w").string()}, {"meta", {{"description", "m"}, {"pack_format", 9}}}}),
              nullptr);
    EXPECT_EQ(read_all(t / "w/pack.mcmeta"), "{\n  \"pack\": {\n    \"description\": \"m\",\n    \"pack_format\": 9\n  }\n}");
    EXPECT_NE(home.fail("rp_write_meta", {{"packDir", (t / "w").string()}, {"meta", {{"description", "m"}, {"pack_format", 1.5}}}})
                  .find("invalid argument 'meta' of command 'rp_write_meta'"),
              std::string::npos);

    // Wrongly typed values fall back one by one: 15.0 and a number too large for the type become
    // 0, and a description that is an object becomes "", while the other field is kept. A root
    // that is no object gives both defaults. Text that is no JSON at all is an error, as checked
    // after the loop.
    const std::vector<std::pair<std::string, std::string>> reads = {
        {R"({"pack":{"pack_format":15.0,"description":"x"}})", R"({"pack_format":0,"description":"x"})"},
        {R"({"pack":{"pack_format":15,"description":{"text":"x"}}})", R"({"pack_format":15,"description":""})"},
        {R"([1,2])", R"({"pack_format":0,"description":""})"},
        {R"(7)", R"({"pack_format":0,"description":""})"},
        {R"({"pack":{"pack_format":99999999999999999999}})", R"({"pack_format":0,"description":""})"},
    };
    for (const auto& [file, answer] : reads) {
        write_all(t / "r/pack.mcmeta", file);
        EXPECT_EQ(home.ok("rp_read_meta", {{"packDir", (t / "r").string()}}).dump(), answer) << file;
    }
    write_all(t / "r/pack.mcmeta", "{nope");
    EXPECT_NE(home.fail("rp_read_meta", {{"packDir", (t / "r").string()}}).find("invalid JSON"), std::string::npos);
    // A missing pack answers the same defaults as an empty one, and reading must not create its
    // folder.
    EXPECT_EQ(home.ok("rp_read_meta", {{"packDir", (t / "none").string()}}).dump(), R"({"pack_format":0,"description":""})");
    EXPECT_FALSE(fs::exists(t / "none"));
}

// ---------------------------------------------------------------- pack files

TEST(PackFiles, WriteNamingTheTextReadIsRefusedWhenTheFileChanged) {
    Home home;
    TempDir t;
    std::string pack = (t / "pack").string();
    auto write = [&](const char* contents, Json expected) {
        return Json{{"packDir", pack}, {"relPath", "assets/g.json"}, {"contents", contents}, {"expectedContents", expected}};
    };
    struct Case {
        const char* on_disk;  // nullptr: no file
        Json expected;
        bool written;
    };
    // The first two rows show that a missing file counts as holding "". The comparison covers the
    // whole text, so "ol" does not match "old". A null expectation turns the check off and the
    // write always goes through.
    const std::vector<Case> cases = {
        {nullptr, "", true},     {nullptr, "x", false}, {"", "", true},      {"old", "old", true},
        {"old", "ol", false},    {"old", "", false},    {"old", nullptr, true},  // no text named: no check
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.on_disk ? c.on_disk : "<none>") + " / " + c.expected.dump());
        // The pack is deleted before each row, so no file from the previous one can satisfy or
        // spoil the expectation.
        fs::remove_all(t / "pack");
        if (c.on_disk) {
            fs::create_directories(t / "pack/assets");
            write_all(t / "pack/assets/g.json", c.on_disk);
        }
        if (c.written) {
            EXPECT_EQ(home.ok("rp_write_text_file", write("new", c.expected)), nullptr);
        } else {
            EXPECT_EQ(home.fail("rp_write_text_file", write("new", c.expected)), gx::rp::kTextFileChanged);
        }
        // A missing file is given a name of its own, so "refused and still absent" can be told
        // apart from "refused and empty".
        std::string after = fs::exists(t / "pack/assets/g.json") ? read_all(t / "pack/assets/g.json") : "<none>";
        EXPECT_EQ(after, c.written ? "new" : (c.on_disk ? c.on_disk : "<none>"));
    }
    // Nothing of the check lands in the pack, so an export does not take it.
    std::set<std::string> in_pack;
    // This walks what the last row left, a written file in its folder. A lock or temporary file
    // that stayed next to it would show up as an extra name.
    for (const auto& e : fs::recursive_directory_iterator(t / "pack")) in_pack.insert(e.path().filename().string());
    EXPECT_EQ(in_pack, (std::set<std::string>{"assets", "g.json"}));
}

TEST(PackFiles, TextPngResetTransparentStatusAndDataUrls) {
    Home home;
    TempDir t;
    std::string pack = (t / "pack").string();
    auto args = [&](const std::string& rel, Json extra = Json::object()) {
        Json a = {{"packDir", pack}, {"relPath", rel}};
        for (auto& [k, v] : extra.items()) a[k] = v;
        return a;
    };
    // Four cases must stay distinct when reading: a missing file is null, an empty file is "", a
    // file that is not UTF-8 fails, and so does a folder.
    EXPECT_EQ(home.ok("rp_read_text_file", args("a.json")), nullptr);
    EXPECT_EQ(home.ok("rp_write_text_file", args("assets/tessarin/models/item/ruby.json", {{"contents", "{ż}"}})), nullptr);
    EXPECT_EQ(read_all(t / "pack/assets/tessarin/models/item/ruby.json"), "{ż}");
    // Backslashes count as separators and "." segments are dropped, so this reaches the file
    // written just above.
    EXPECT_EQ(home.ok("rp_read_text_file", args("assets\\tessarin/./models/item/ruby.json")), "{ż}");
    write_all(t / "pack/empty.txt", "");
    EXPECT_EQ(home.ok("rp_read_text_file", args("empty.txt")), "");
    write_all(t / "pack/bin.txt", "\xff\xfe");
    EXPECT_FALSE(home.invoke("rp_read_text_file", args("bin.txt")).ok);
    EXPECT_FALSE(home.invoke("rp_read_text_file", args("assets")).ok);  // a folder exists, so it is no null

    // Paths that would leave the pack folder are refused before anything is touched.
    for (std::string rel : {"", "/etc/passwd", "\\x", "../x.png", "a/../../x.png", "a\\..\\x.png", ".", "./"}) {
        for (const char* cmd : {"rp_read_text_file", "rp_write_text_file", "rp_save_png_bytes", "rp_reset_texture",
                                "rp_texture_status", "rp_make_transparent", "rp_import_texture"}) {
            // One object carries the arguments of all seven commands. Each finds what it needs, so
            // the refusal can only be about the path, and the keys a command does not use are
            // ignored.
            Json a = args(rel, {{"contents", "x"}, {"pngBase64", "QQ=="}, {"width", 1}, {"height", 1},
                                {"sourcePath", (t / "src.png").string()}, {"stripAlpha", false}});
            EXPECT_EQ(home.fail(cmd, a), "Nieprawidłowa ścieżka w paczce: '" + rel + "'") << cmd;
        }
    }
    // "../x.png" and "a/../../x.png" both lead to this place next to the pack folder, so a write
    // that slipped through would be seen here.
    EXPECT_FALSE(fs::exists(t / "x.png"));

    // Base64: a bad text fails with the decoder's text; the folders made on the way stay.
    EXPECT_EQ(home.fail("rp_save_png_bytes", args("assets/minecraft/textures/item/a.png", {{"pngBase64", "QQ="}})),
              "Invalid padding");
    EXPECT_TRUE(fs::is_directory(t / "pack/assets/minecraft/textures/item"));
    std::string strip = png(16, 64);
    EXPECT_EQ(home.ok("rp_save_png_bytes", args("assets/minecraft/textures/item/a.png", {{"pngBase64", gx::base64_encode(strip)}})),
              nullptr);
    Json status = home.ok("rp_texture_status", args("assets/minecraft/textures/item/a.png"));
    EXPECT_EQ(status["overridden"], true);
    EXPECT_EQ(status["width"], 16);
    EXPECT_EQ(status["height"], 64);
    // The preview is the file's own bytes in base64, not a picture encoded again, so a width and
    // height read wrongly could not hide behind it.
    EXPECT_EQ(status["preview_data_url"], "data:image/png;base64," + gx::base64_encode(strip));
    EXPECT_EQ(home.ok("rp_texture_status", args("nope.png")).dump(),
              R"({"overridden":false,"width":null,"height":null,"preview_data_url":null})");
    write_all(t / "pack/fake.png", "not a png at all");
    EXPECT_FALSE(home.invoke("rp_texture_status", args("fake.png")).ok);
    // The IEND chunk takes the last 12 bytes, so cutting 20 also bites 8 bytes into the chunk
    // before it. The header with the size stays whole, which makes a check of the header alone
    // pass.
    std::string cut = strip.substr(0, strip.size() - 20);  // a damaged image fails, not only a bad header
    write_all(t / "pack/cut.png", cut);
    EXPECT_FALSE(home.invoke("rp_texture_status", args("cut.png")).ok);

    EXPECT_EQ(home.ok("rp_reset_texture", args("assets/minecraft/textures/item/a.png")), nullptr);
    // The second reset finds no file and still succeeds, so resetting can be repeated.
    EXPECT_EQ(home.ok("rp_reset_texture", args("assets/minecraft/textures/item/a.png")), nullptr);
    EXPECT_EQ(home.ok("rp_texture_status", args("assets/minecraft/textures/item/a.png"))["overridden"], false);

    // Transparent textures: 1..4096 on both sides, checked before anything is made.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 16}, {16, 0}, {4097, 1}, {1, 4097}}) {
        EXPECT_EQ(home.fail("rp_make_transparent", args("t/x.png", {{"width", w}, {"height", h}})), "Nieprawidłowe wymiary tekstury");
    }
    // Had the size been checked after the folders were made, an empty "t" would be left in the
    // pack.
    EXPECT_FALSE(fs::exists(t / "pack/t"));
    // Both ends of the range are accepted, and width and height may differ. The same file is
    // overwritten each time, so the size read back also proves the replacement.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {4096, 4096}, {16, 32}}) {
        EXPECT_EQ(home.ok("rp_make_transparent", args("t/x.png", {{"width", w}, {"height", h}})), nullptr);
        Image img = decode(read_all(t / "pack/t/x.png"));
        EXPECT_EQ(img.width, std::uint32_t(w));
        EXPECT_EQ(img.height, std::uint32_t(h));
        EXPECT_TRUE(std::all_of(img.rgba.begin(), img.rgba.end(), [](auto b) { return b == 0; }));
    }
    // The size is valid here, so the extension is what gets refused.
    EXPECT_FALSE(home.invoke("rp_make_transparent", args("t/x.jpg", {{"width", 1}, {"height", 1}})).ok);

    // Import: a copy, or the colours with alpha 0.
    write_all(t / "src.png", png(5, 3, 99));
    EXPECT_EQ(home.ok("rp_import_texture", args("i/copy.png", {{"sourcePath", (t / "src.png").string()}, {"stripAlpha", false}})), nullptr);
    EXPECT_EQ(read_all(t / "pack/i/copy.png"), read_all(t / "src.png"));
    EXPECT_EQ(home.ok("rp_import_texture", args("i/strip.png", {{"sourcePath", (t / "src.png").string()}, {"stripAlpha", true}})), nullptr);
    // The import zeroes the alpha and keeps the colours below it. In the flat RGBA bytes each
    // index with i % 4 == 3 is an alpha value; the others must equal the source.
    Image src = pattern(5, 3, 99), got = decode(read_all(t / "pack/i/strip.png"));
    ASSERT_EQ(got.rgba.size(), src.rgba.size());
    for (std::size_t i = 0; i < src.rgba.size(); ++i) EXPECT_EQ(got.rgba[i], i % 4 == 3 ? 0 : src.rgba[i]);

    // Data URLs: the signature only.
    write_all(t / "seven", std::string("\x89PNG\r\n\x1a", 7));
    write_all(t / "eight", std::string("\x89PNG\r\n\x1a\n", 8));
    write_all(t / "other", std::string("\x89PNG\r\n\x1a\r", 8));
    EXPECT_EQ(home.fail("rp_read_png_data_url", {{"path", (t / "seven").string()}}), "To nie jest plik PNG.");
    EXPECT_EQ(home.fail("rp_read_png_data_url", {{"path", (t / "other").string()}}), "To nie jest plik PNG.");
    // The signature is 8 bytes long, and a file of nothing else is accepted: no header or image
    // data is looked at. One byte too few and a wrong last byte were refused above.
    EXPECT_EQ(home.ok("rp_read_png_data_url", {{"path", (t / "eight").string()}}), "data:image/png;base64,iVBORw0KGgo=");
    EXPECT_EQ(home.fail("rp_read_png_data_url", {{"path", (t / "missing").string()}}), "No such file or directory");
}

// ---------------------------------------------------------------- atlas and index

// The striped encoder's stripes join into one valid stream: every size and thread count decodes
// to the very pixels, with the stripe seams (32 rows) and a last short stripe included.
// Every file of the outside folder with its bytes; links listed as "-> target".
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    // The iterator does not follow links to folders by default, so a link is listed once as itself
    // and what lies behind it is not walked.
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        std::string rel = fs::relative(e.path(), dir).string();
        // The link test has to come first: is_regular_file follows links, and a link to a file
        // would otherwise be recorded with the contents of its target.
        if (e.is_symlink()) {
            out[rel] = "-> " + fs::read_symlink(e.path()).string();
        } else if (e.is_regular_file()) {
            out[rel] = read_all(e.path());
        } else {
            // Folders get an entry of their own with a trailing slash, so a folder that a command
            // made without a file in it still changes the snapshot.
            out[rel + "/"] = "";
        }
    }
    return out;
}

// A pack whose links lead out of it and inside it: no pack command reads or writes through one.
TEST(PackFiles, NoCommandReadsOrWritesThroughALink) {
    Home home;
    TempDir t;
    const fs::path pack = t / "pack", outside = t / "outside";
    write_all(outside / "secret.txt", "outside");
    write_all(outside / "s.png", png(2, 2));
    write_all(pack / "assets/minecraft/textures/block/stone.png", png(4, 4));
    write_all(t / "src.png", png(3, 3));
    fs::create_directories(pack / "assets/tessarin");
    fs::create_directory_symlink(outside, pack / "assets/tessarin/out");
    fs::create_symlink(outside / "secret.txt", pack / "assets/tessarin/file.json");
    fs::create_directory_symlink("../minecraft", pack / "assets/tessarin/in");  // stays inside the pack
    fs::create_symlink(outside / "secret.txt", pack / "pack.mcmeta");
    // Both sides are recorded before any command runs. They are compared after all refusals, so a
    // single write, delete or new folder on either side is caught.
    const auto outside_before = snapshot(outside);
    const auto pack_before = snapshot(pack);

    const std::string png64 = gx::base64_encode(png(2, 2));
    struct Case {
        const char* command;
        std::string rel;
        std::string link;  // the link the refusal names
    };
    // The third column is the first link met on the way, written with forward slashes even if the
    // request used backslashes. A link that stays inside the pack is refused like one that leaves
    // it.
    const std::vector<Case> cases = {
        {"rp_write_text_file", "assets/tessarin/out/secret.txt", "assets/tessarin/out"},
        {"rp_write_text_file", "assets/tessarin/out/new/deep.json", "assets/tessarin/out"},
        {"rp_write_text_file", "assets/tessarin/file.json", "assets/tessarin/file.json"},
        {"rp_write_text_file", "assets/tessarin/in/x.json", "assets/tessarin/in"},
        {"rp_read_text_file", "assets/tessarin/out/secret.txt", "assets/tessarin/out"},
        {"rp_read_text_file", "assets\\tessarin\\file.json", "assets/tessarin/file.json"},
        {"rp_save_png_bytes", "assets/tessarin/out/s.png", "assets/tessarin/out"},
        {"rp_make_transparent", "assets/tessarin/out/s.png", "assets/tessarin/out"},
        {"rp_import_texture", "assets/tessarin/out/s.png", "assets/tessarin/out"},
        {"rp_reset_texture", "assets/tessarin/out/s.png", "assets/tessarin/out"},
        {"rp_texture_status", "assets/tessarin/out/s.png", "assets/tessarin/out"},
        {"rp_texture_status", "assets/tessarin/in/textures/block/stone.png", "assets/tessarin/in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.rel);
        Json args = {{"packDir", pack.string()}, {"relPath", c.rel}, {"contents", "written"}, {"pngBase64", png64},
                     {"width", 2}, {"height", 2}, {"sourcePath", (t / "src.png").string()}, {"stripAlpha", false}};
        EXPECT_EQ(home.fail(c.command, args), gx::rp::link_in_pack_text(c.link));
        if (std::string(c.command) == "rp_write_text_file") {
            // For two of the write rows this is the very text of the file behind the link, so a
            // matching expectation must not open the way either.
            args["expectedContents"] = "outside";
            EXPECT_EQ(home.fail(c.command, args), gx::rp::link_in_pack_text(c.link));
        }
    }
    EXPECT_EQ(home.fail("rp_write_pack_meta", {{"packDir", pack.string()}, {"description", "d"}, {"packFormat", 46}}),
              gx::rp::link_in_pack_text("pack.mcmeta"));
    EXPECT_EQ(home.fail("rp_read_meta", {{"packDir", pack.string()}}), gx::rp::link_in_pack_text("pack.mcmeta"));
    // What goes no further than the link answers as it did: nothing on the way is missing.
    EXPECT_EQ(home.ok("rp_read_text_file", {{"packDir", pack.string()}, {"relPath", "assets/none/x.json"}}), nullptr);
    // The listing leaves the links out of the textures and reports each; the export refuses them.
    EXPECT_EQ(home.ok("rp_list_all_textures", {{"packDir", pack.string()}}),
              Json({"assets/minecraft/textures/block/stone.png"}));
    // The expected list is in path order and includes pack.mcmeta, since links are reported
    // wherever they are and not just among the textures.
    Json links = Json::array();
    for (const char* link : {"assets/tessarin/file.json", "assets/tessarin/in", "assets/tessarin/out", "pack.mcmeta"})
        links.push_back({{"path", link}, {"refusal", gx::rp::link_in_pack_text(link)}});
    // Asking for links changes the shape of the answer: an object with both lists in place of the
    // bare array of textures.
    EXPECT_EQ(home.ok("rp_list_all_textures", {{"packDir", pack.string()}, {"withLinks", true}}),
              Json({{"textures", {"assets/minecraft/textures/block/stone.png"}}, {"links", links}}));
    // The pack holds several links, and which one the export meets first depends on the order the
    // folder is read in. So the comparison stops before the name.
    EXPECT_EQ(home.fail("rp_export_zip", {{"packDir", pack.string()}, {"outputPath", (t / "p.zip").string()}}).rfind(
                  "W paczce jest dowiązanie symboliczne '", 0),
              0u);
    EXPECT_FALSE(fs::exists(t / "p.zip"));
    // An archive unpacked into the pack goes no further than the link either.
    try {
        gx::rp::extract_zip_bytes(zip_writer::make_zip({{"assets/tessarin/out/secret.txt", "unpacked"}}), pack, false);
        ADD_FAILURE() << "unpacked through the link";
    } catch (const gx::Failure& e) {
        EXPECT_EQ(e.what(), gx::rp::link_in_pack_text("assets/tessarin/out"));
    }
    EXPECT_EQ(snapshot(outside), outside_before);
    EXPECT_EQ(snapshot(pack), pack_before);

    // The pack folder itself may be named through a link: it is opened once, as it is then.
    fs::create_directory_symlink(pack, t / "via");
    EXPECT_EQ(home.ok("rp_write_text_file", {{"packDir", (t / "via").string()}, {"relPath", "assets/x/y.json"}, {"contents", "v"}}),
              nullptr);
    EXPECT_EQ(read_all(pack / "assets/x/y.json"), "v");
}

TEST(TextureAtlas, StripedEncodeDecodesToTheSamePixels) {
    // The heights sit around multiples of 32: 63 and 64 end just before and on a seam, and 65
    // leaves a last stripe of a single row. 1000 and 700 leave short stripes of 8 and 28 rows.
    const std::uint32_t sizes[][2] = {{1, 1}, {3, 63}, {17, 64}, {32, 65}, {1024, 128}, {1024, 1000}, {5, 700}};
    for (auto [w, h] : sizes) {
        Image img = pattern(w, h, static_cast<std::uint8_t>(w + h));
        // Flat runs and noise, as in an atlas of cells.
        for (std::size_t i = 0; i < img.rgba.size(); i += 7) img.rgba[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
        // Higher counts exceed the number of stripes. The 1 x 1 image has one stripe for up to 64
        // threads, so idle threads must not harm the result.
        for (unsigned threads : {1u, 3u, 8u, 64u}) {
            std::string bytes = gx::rp::encode_png_striped(img, threads);
            Image back = decode(bytes);
            EXPECT_EQ(back.width, w);
            EXPECT_EQ(back.height, h);
            EXPECT_TRUE(back.rgba == img.rgba) << w << " x " << h << ", " << threads << " threads";
        }
    }
    // An image without any pixels is refused, not written as an empty file.
    EXPECT_THROW(gx::rp::encode_png_striped(Image(), 4), gx::Failure);
}

TEST(TextureAtlas, CellFittingOfTheWorkedSizes) {
    struct Case {
        std::uint32_t w, h;
        bool animated;
        std::array<std::uint32_t, 4> box;  // x, y, w, h of the fitted picture in its cell
    };
    // 16x64 animated shows its first 16x16 frame doubled; not animated it shrinks to 8x32, with
    // (32 - 8) / 2 = 12 on the left. 16x40 is no whole number of frames, so all of it shrinks: 16
    // * 32 / 40 = 12.8, rounded to 13. Small pictures grow by whole factors: 5x3 by 6 to 30x18,
    // while 24x16 stays. 1000x1 would come to 0.032 rows and is kept at 1.
    const std::vector<Case> cases = {
        {16, 16, false, {0, 0, 32, 32}}, {16, 64, true, {0, 0, 32, 32}},   {16, 64, false, {12, 0, 8, 32}},
        {16, 40, true, {9, 0, 13, 32}},  {24, 16, false, {4, 8, 24, 16}},  {5, 3, false, {1, 7, 30, 18}},
        {100, 30, false, {0, 11, 32, 10}}, {1000, 1, false, {0, 15, 32, 1}}, {48, 48, false, {0, 0, 32, 32}},
        {32, 32, false, {0, 0, 32, 32}},
    };
    for (const auto& c : cases) {
        Image cell = gx::rp::fit_cell(pattern(c.w, c.h), c.animated);
        EXPECT_EQ(opaque_box(cell), c.box) << c.w << "x" << c.h << (c.animated ? " animated" : "");
    }
    // Nearest: each source pixel becomes a k by k block; unchanged sizes are copied as they are.
    Image cell = gx::rp::fit_cell(pattern(5, 3), false);
    // The sample is column 28, row 24 of the cell. The picture starts at (1, 7) with blocks of 6,
    // so (28 - 1) / 6 = 4 and (24 - 7) / 6 = 2, rounded down. Red holds the source column and
    // green the source row.
    EXPECT_EQ(cell.rgba[((7 + 6 * 2 + 5) * 32 + 1 + 6 * 4 + 3) * 4 + 0], 4);
    EXPECT_EQ(cell.rgba[((7 + 6 * 2 + 5) * 32 + 1 + 6 * 4 + 3) * 4 + 1], 2);
    Image same = gx::rp::fit_cell(pattern(24, 16), false);
    // The bottom right pixel of the source, (23, 15), lies at (4 + 23, 8 + 15) in the cell,
    // shifted by the margins and nothing else.
    EXPECT_EQ(same.rgba[((8 + 15) * 32 + 4 + 23) * 4], 23);
    // Triangle: an even downscale of a two-colour image averages neighbours.
    Image two(64, 64);
    for (std::size_t i = 0; i < two.rgba.size(); i += 4) {
        // The width is even, so the parity of the pixel index is the parity of its column: columns
        // alternate between 100 and 200. Halving the width mixes one of each, and (100 + 200) / 2
        // = 150.
        bool odd = (i / 4) % 2;
        two.rgba[i] = odd ? 200 : 100, two.rgba[i + 3] = 255;
    }
    Image down = gx::rp::fit_cell(two, false);
    EXPECT_EQ(down.rgba[(5 * 32 + 5) * 4], 150);
}

TEST(TextureAtlas, ParallelChunksKeepOrderAndPassFailuresOn) {
    std::vector<std::string> names;
    for (int i = 0; i < 101; ++i) names.push_back(std::to_string(i));
    std::function<int(const std::string&)> step = [](const std::string& s) { return std::stoi(s) * 2; };
    // 101 does not divide evenly by 3 or 8, so the chunks differ in size, and 200 threads are more
    // than there are names. Results must still stand at the index of their name.
    for (unsigned t : {1u, 3u, 8u, 200u}) {
        auto out = gx::rp::rpack_parallel_chunks(names, step, t);
        // This has to be an ASSERT, because the loop after it indexes the result up to 100.
        ASSERT_EQ(out.size(), names.size());
        for (int i = 0; i < 101; ++i) EXPECT_EQ(out[i], i * 2);
    }
    std::function<int(const std::string&)> bad = [](const std::string& s) -> int {
        if (s == "50") throw std::runtime_error("boom");
        return 0;
    };
    EXPECT_THROW(gx::rp::rpack_parallel_chunks(names, bad, 4), std::runtime_error);

    // A second stage: `then` once with every result in, then `each` on every thread.
    for (unsigned t : {1u, 3u, 8u}) {
        int thens = 0, sum = 0;
        // The counter is atomic because every thread raises it, while thens and sum are plain: the
        // second stage's first step runs once, before any thread goes on.
        std::atomic<int> eaches{0};
        std::function<void(std::vector<int>&)> then = [&](std::vector<int>& r) {
            ++thens;
            for (int v : r) sum += v;
        };
        std::function<void()> each = [&] { ++eaches; };
        gx::rp::rpack_parallel_chunks(names, step, t, then, each);
        EXPECT_EQ(thens, 1);
        // The doubled numbers 0 to 100 add up to 2 * 5050 = 10100. Getting it here shows that no
        // result was missing when the step ran.
        EXPECT_EQ(sum, 101 * 100);
        EXPECT_EQ(eaches.load(), static_cast<int>(t));
        // No names still runs both stages.
        thens = 0, eaches = 0;
        // With no names there is nothing to hand out, yet each requested thread must still run its
        // last step.
        gx::rp::rpack_parallel_chunks({}, step, t, then, each);
        EXPECT_EQ(thens, 1);
        EXPECT_EQ(eaches.load(), static_cast<int>(t));
    }
    // A failing step skips both stages; a failing stage fails the run.
    bool ran = false;
    std::function<void(std::vector<int>&)> mark = [&](std::vector<int>&) { ran = true; };
    std::function<void()> mark_each = [&] { ran = true; };
    EXPECT_THROW(gx::rp::rpack_parallel_chunks(names, bad, 4, mark, mark_each), std::runtime_error);
    EXPECT_FALSE(ran);
    std::function<void(std::vector<int>&)> bad_then = [](std::vector<int>&) { throw std::runtime_error("then"); };
    EXPECT_THROW(gx::rp::rpack_parallel_chunks(names, step, 4, bad_then, mark_each), std::runtime_error);
    // A failure in the single middle step also keeps the threads from their last step, so nothing
    // works on half-prepared results.
    EXPECT_FALSE(ran);
    std::function<void()> bad_each = [] { throw std::runtime_error("each"); };
    EXPECT_THROW(gx::rp::rpack_parallel_chunks(names, step, 4, mark, bad_each), std::runtime_error);
}

TEST(TextureAtlas, StripedEncoderPassesARowFailureOn) {
    // 200 rows: several stripes, one of which cannot be read.
    gx::rp::RowSource rows = [](std::uint32_t y, std::uint8_t* out) {
        if (y == 150) throw std::runtime_error("row");
        std::fill_n(out, 16, static_cast<std::uint8_t>(y));
    };
    // Row 150 belongs to the fifth stripe, rows 128 to 159, of seven. A failure inside a worker
    // thread must be carried to the caller; an exception escaping the thread would end the
    // program.
    for (unsigned t : {1u, 4u}) EXPECT_THROW(gx::rp::encode_png_striped(4, 200, t, rows), std::runtime_error);
    gx::rp::RowSource good = [](std::uint32_t y, std::uint8_t* out) { std::fill_n(out, 16, static_cast<std::uint8_t>(y)); };
    gx::rp::Image back = decode(gx::rp::encode_png_striped(4, 200, 4, good));
    ASSERT_EQ(back.height, 200u);
    // Each row of 4 pixels is 16 bytes filled with its own number, so pixel (2, 150) proves that
    // the fifth stripe landed in its place.
    EXPECT_EQ(back.rgba[(150 * 4 + 2) * 4], 150);
}

// Stands for version 1.21 as if its assets were downloaded already. The constructor writes the
// .complete marker and nothing else; each test adds the textures, language file or particles it
// needs below dir().
struct PreparedVersion {
    Home home;
    fs::path dir() const { return home.app() / "mc-assets" / "1.21"; }
    fs::path textures() const { return dir() / "assets/minecraft/textures"; }
    PreparedVersion() { write_all(dir() / ".complete", "ok"); }
};

// A strict reading of a PNG's chunks: the signature, IHDR first, every chunk's CRC over its type
// and data, IEND last and empty, nothing after it. Answers what is wrong, or "" when nothing is.
std::string strict_png_fault(const std::string& png) {
    // Walks the file chunk by chunk and stops at the first fault. Each round either returns or
    // moves forward by at least 12 bytes, so the loop ends on any input.
    if (png.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) return "no PNG signature";
    std::size_t at = 8;
    bool first = true;
    auto u32 = [&](std::size_t p) {
        // Bytes go through uint8_t first. Where char is signed, 0x89 would otherwise turn into a
        // negative number and fill the upper bits of the result.
        return std::uint32_t(std::uint8_t(png[p])) << 24 | std::uint32_t(std::uint8_t(png[p + 1])) << 16 |
               std::uint32_t(std::uint8_t(png[p + 2])) << 8 | std::uint32_t(std::uint8_t(png[p + 3]));
    };
    while (true) {
        // 12 is a chunk without data: length, type and CRC at 4 bytes each. This check has to
        // stand before the next one, whose subtraction would wrap around on a shorter rest.
        if (at + 12 > png.size()) return "a chunk is cut off at " + std::to_string(at);
        std::uint32_t length = u32(at);
        if (length > png.size() - at - 12) return "a chunk is longer than the file at " + std::to_string(at);
        std::string type = png.substr(at + 4, 4);
        if (first && type != "IHDR") return "the first chunk is " + type;
        first = false;
        // The sum covers the type and the data but not the length field, so it starts 4 bytes into
        // the chunk and spans 4 + length bytes.
        uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(png.data() + at + 4), 4 + length);
        if (crc != u32(at + 8 + length)) return "wrong CRC of " + type + " at " + std::to_string(at);
        at += 12 + length;
        if (type == "IEND") {
            if (length != 0) return "IEND has data";
            return at == png.size() ? "" : "bytes after IEND";
        }
    }
}

// Every PNG the core writes passes the strict check and decodes to its pixels.
TEST(Png, EveryWriterPassesAStrictCheck) {
    const Image image = pattern(37, 23, 5);
    auto rows = [&](std::uint32_t y, std::uint8_t* out) { std::memcpy(out, &image.rgba[y * 37 * 4], 37 * 4); };
    Home home;
    TempDir t;
    write_all(t / "src.png", png(37, 23, 5));
    // Runs one command that writes x.png and returns the bytes at once. Each call overwrites the
    // file of the one before, so the result must be read before the next command.
    auto pack_file = [&](const std::string& command, const Json& extra) {
        Json args = {{"packDir", (t / "pack").string()}, {"relPath", "x.png"}};
        args.update(extra);
        home.ok(command, args);
        return read_all(t / "pack" / "x.png");
    };
    PreparedVersion v;
    write_all(v.textures() / "block" / "a.png", png(16, 16, 1));
    write_all(v.textures() / "block" / "b.png", png(16, 48, 2));
    // The answer is not needed; the command is run for the atlas file it leaves in the version
    // folder, which is read into the table below.
    v.home.ok("rp_texture_index", {{"version", "1.21"}, {"category", "block"}});

    const std::vector<std::pair<std::string, std::string>> written = {
        {"encode_png", gx::rp::encode_png(image)},
        {"encode_png, level 0, fast", gx::rp::encode_png(image, 0, true)},
        {"encode_png, empty image", gx::rp::encode_png(Image(1, 1))},
        {"encode_png_striped", gx::rp::encode_png_striped(image, 3)},
        {"encode_png_striped from rows", gx::rp::encode_png_striped(37, 23, 2, rows)},
        {"StripedPngEncoder", [&] {
             // Two threads share one encoder and call work with the same row source. finish may be
             // called only once both have returned, hence the join before it.
             gx::rp::StripedPngEncoder encoder(37, 23);
             std::thread other([&] { encoder.work(rows); });
             encoder.work(rows);
             other.join();
             return encoder.finish();
         }()},
        {"rp_make_transparent", pack_file("rp_make_transparent", {{"width", 9}, {"height", 4}})},
        {"rp_import_texture without alpha", pack_file("rp_import_texture", {{"sourcePath", (t / "src.png").string()}, {"stripAlpha", true}})},
        {"the atlas", read_all(v.dir() / "_atlas_block_v3.png")},
    };
    for (const auto& [writer, bytes] : written) {
        EXPECT_EQ(strict_png_fault(bytes), "") << writer;
        EXPECT_NO_THROW(decode(bytes)) << writer;
    }
    // The first six entries hold known pixels and are compared with their source; index 2 is the
    // blank 1x1 image. The pack files and the atlas are just decoded, above.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(decode(written[i].second).rgba, i == 2 ? Image(1, 1).rgba : image.rgba) << written[i].first;
    // The check itself: one flipped bit of IEND's CRC is found.
    std::string bad = written[0].second;
    // The last four bytes of a PNG are the CRC of IEND, so this flips a bit there and leaves the
    // rest valid. A checker that let it pass would make the results above worthless.
    bad.back() ^= 1;
    EXPECT_NE(strict_png_fault(bad), "");
}

TEST(TextureAtlas, BuildPlacesCellsSkipsBadFilesAndReusesTheIndex) {
    PreparedVersion v;
    fs::path block = v.textures() / "block";
    write_all(block / "a16.png", png(16, 16, 1));
    write_all(block / "anim.png", png(16, 64, 2));
    write_all(block / "anim.png.mcmeta", R"({"animation": {"frametime": 2}})");
    write_all(block / "wide.png", png(100, 30, 3));
    // The signature is right and the rest is not, so a look at the first bytes alone would let
    // this file into the atlas.
    write_all(block / "broken.png", "\x89PNG\r\n\x1a\nbroken");
    write_all(block / "sub/inner.png", png(5, 3, 4));
    write_all(block / "sub_x.png", png(24, 16, 5));
    write_all(block / "STONE.PNG", png(4, 4));
    write_all(block / "only.png.mcmeta", "{}");
    // One ".png" is taken off the end, so this texture is named "odd.png". The upper-case
    // STONE.PNG written above does not count as a texture here.
    write_all(block / "odd.png.png", png(2, 2, 6));
    fs::create_directory_symlink(block, block / "sub/loop");  // a link loop is not followed

    Json index = v.home.ok("rp_texture_index", {{"version", " 1.21 "}, {"category", "block"}});
    fs::path atlas_path = v.dir() / "_atlas_block_v3.png";
    EXPECT_EQ(index["atlas_path"], atlas_path.string());
    EXPECT_EQ(index["atlas_width"], 1024);
    // Six cells fit into one row, which holds 1024 / 32 = 32 of them, so the atlas is a single
    // cell high.
    EXPECT_EQ(index["atlas_height"], 32);
    EXPECT_EQ(index["cell"], 32);
    // Sorted by bytes ("/" before "_"), the broken file takes no cell.
    std::vector<std::string> names;
    for (auto& e : index["entries"]) names.push_back(e["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"a16", "anim", "odd.png", "sub/inner", "sub_x", "wide"}));
    EXPECT_EQ(index["entries"][1].dump(), R"({"name":"anim","x":32,"y":0,"width":16,"height":64,"animated":true})");
    // Position 5 in the row gives x = 5 * 32 = 160. Width and height are those of the source file,
    // not of the 32-pixel cell.
    EXPECT_EQ(index["entries"][5].dump(), R"({"name":"wide","x":160,"y":0,"width":100,"height":30,"animated":false})");
    EXPECT_EQ(read_all(v.dir() / "_index_block_v3.json"), index.dump());

    Image atlas = decode(read_all(atlas_path));
    ASSERT_EQ(atlas.width, 1024u);
    // One box for each entry in name order, then the seventh cell, which must be fully
    // transparent. It would be filled had the broken file been given a place.
    const std::vector<std::array<std::uint32_t, 4>> boxes = {
        {0, 0, 32, 32}, {0, 0, 32, 32}, {0, 0, 32, 32}, {1, 7, 30, 18}, {4, 8, 24, 16}, {0, 11, 32, 10}, {0, 0, 0, 0}};
    for (std::uint32_t p = 0; p < boxes.size(); ++p) EXPECT_EQ(opaque_box(atlas, 32 * p, 0), boxes[p]) << p;
    // The first frame of the strip, doubled: source (x, y) at cell (2x, 2y).
    EXPECT_EQ(atlas.rgba[((2 * 15) * 1024 + 32 + 2 * 9) * 4 + 0], 9);
    EXPECT_EQ(atlas.rgba[((2 * 15) * 1024 + 32 + 2 * 9) * 4 + 1], 15);

    // Reuse: a changed texture is not read again; the files are answered as they are.
    write_all(block / "a16.png", png(8, 8));
    auto index_text = read_all(v.dir() / "_index_block_v3.json");
    // a16.png is 8x8 by now, but the stored index still says 16, so an equal answer proves that
    // nothing was read again.
    EXPECT_EQ(v.home.ok("rp_texture_index", {{"version", "1.21"}, {"category", "block"}}), index);
    EXPECT_EQ(read_all(v.dir() / "_index_block_v3.json"), index_text);
    // A missing atlas or an index without `cell` makes a new build.
    fs::remove(atlas_path);
    // Removing the atlas alone forces the build, and the width of 8 shows that the textures were
    // read afresh.
    EXPECT_EQ(v.home.ok("rp_texture_index", {{"version", "1.21"}, {"category", "block"}})["entries"][0]["width"], 8);
    // The file is an index that looks complete apart from the missing key. The name "stale" would
    // come back if it were used; "a16" means it was thrown away and built again.
    Json lacking = index;
    lacking.erase("cell");
    lacking["entries"][0]["name"] = "stale";
    write_all(v.dir() / "_index_block_v3.json", lacking.dump());
    EXPECT_EQ(v.home.ok("rp_texture_index", {{"version", "1.21"}, {"category", "block"}})["entries"][0]["name"], "a16");
}

TEST(TextureAtlas, AnimatedOnlyWithAnAnimationSection) {
    struct Case {
        const char* text;
        bool animates;
    };
    // What counts is an object under "animation" in a root object. true or an array there, an
    // array around the whole, broken JSON and an empty text all mean not animated, and none of
    // them is an error.
    const std::vector<Case> cases = {
        {R"({"animation": {}})", true},
        {R"({"animation": {"frametime": 2, "frames": [0, 1]}, "texture": {"blur": true}})", true},
        {"{}", false},
        {R"({"texture": {"mipmap_strategy": "dark_cutout"}})", false},
        {R"({"gui": {"scaling": {"type": "stretch"}}})", false},
        {R"({"animation": true})", false},
        {R"({"animation": [1]})", false},
        {R"([{"animation": {}}])", false},
        {R"({"animation": {)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(gx::rp::mcmeta_animates(c.text), c.animates) << c.text;

    // In the index: a strip keeps its first frame only when it animates.
    PreparedVersion v;
    fs::path block = v.textures() / "block";
    write_all(block / "leaves.png", png(16, 16, 1));
    write_all(block / "leaves.png.mcmeta", R"({"texture": {"mipmap_strategy": "dark_cutout"}})");
    write_all(block / "strip.png", png(16, 64, 2));
    write_all(block / "strip.png.mcmeta", R"({"animation": {"frametime": 2}})");
    write_all(block / "tall.png", png(16, 64, 3));
    write_all(block / "tall.png.mcmeta", "{}");
    Json index = v.home.ok("rp_texture_index", {{"version", "1.21"}, {"category", "block"}});
    std::vector<std::pair<std::string, bool>> flags;
    for (auto& e : index["entries"]) flags.emplace_back(e["name"], e["animated"]);
    EXPECT_EQ(flags, (std::vector<std::pair<std::string, bool>>{{"leaves", false}, {"strip", true}, {"tall", false}}));
    Image atlas = decode(read_all(v.dir() / "_atlas_block_v3.png"));
    // Cells follow the names: leaves at 0, strip at 32, tall at 64. Both strips are 16x64, but the
    // animated one fills its cell with the first frame while the other is shrunk whole to 8x32.
    EXPECT_EQ(opaque_box(atlas, 32, 0), (std::array<std::uint32_t, 4>{0, 0, 32, 32}));
    EXPECT_EQ(opaque_box(atlas, 64, 0), (std::array<std::uint32_t, 4>{12, 0, 8, 32}));
}

TEST(TextureAtlas, RowsEmptyCategoriesAndRefusals) {
    PreparedVersion v;
    // The names are padded to two digits so that their byte order is the number order; "i10" would
    // otherwise come before "i2". 33 textures are one more than a row of 32 holds.
    for (int i = 0; i < 33; ++i) write_all(v.textures() / "item" / ("i" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png"), png(16, 16));
    Json index = v.home.ok("rp_texture_index", {{"version", "1.21"}, {"category", "item"}});
    EXPECT_EQ(index["atlas_height"], 64);
    EXPECT_EQ(index["entries"][32]["x"], 0);
    // Index 32 is the first cell of the second row: column 32 % 32 = 0, row 1, so y = 32.
    EXPECT_EQ(index["entries"][32]["y"], 32);
    write_all(v.textures() / "item/i05.png", "bad");
    fs::remove(v.dir() / "_atlas_item_v3.png");
    index = v.home.ok("rp_texture_index", {{"version", "1.21"}, {"category", "item"}});
    EXPECT_EQ(index["entries"].size(), 32u);
    // 32 good textures would fit into one row, but the height still allows for the broken one
    // among the 33 files. Rows are thus counted before it is known which files can be read.
    EXPECT_EQ(index["atlas_height"], 64);
    EXPECT_EQ(index["entries"][5]["name"], "i06");
    // The textures after the broken one move up by a cell: i06 takes index 5 and x = 160.
    EXPECT_EQ(index["entries"][5]["x"], 160);

    // The folder holds no PNG at all. It is still a valid category: no entries and an atlas of one
    // blank row, whereas a category without a folder is refused below.
    write_all(v.textures() / "gui/x.png.mcmeta", "{}");
    index = v.home.ok("rp_texture_index", {{"version", "1.21"}, {"category", "gui"}});
    EXPECT_EQ(index["atlas_height"], 32);
    EXPECT_EQ(index["entries"], Json::array());
    EXPECT_EQ(decode(read_all(v.dir() / "_atlas_gui_v3.png")).height, 32u);

    EXPECT_EQ(v.home.fail("rp_texture_index", {{"version", "1.21"}, {"category", "none"}}), "Brak tekstur 'none' w tej wersji.");
    EXPECT_EQ(v.home.fail("rp_texture_index", {{"version", "1.21"}, {"category", "../block"}}), "Nieprawidłowa nazwa: '../block'");
    EXPECT_EQ(v.home.fail("rp_texture_index", {{"version", "1.21"}, {"category", ""}}), "Nieprawidłowa nazwa: ''");
    EXPECT_EQ(v.home.fail("rp_texture_index", {{"version", "2.0"}, {"category", "item"}}), "Zasoby Minecrafta 2.0 nie są jeszcze pobrane.");
    // Asking for a version that was never downloaded must not leave an empty folder that looks
    // like the start of one.
    EXPECT_FALSE(fs::exists(v.home.app() / "mc-assets/2.0"));
    EXPECT_EQ(v.home.fail("rp_texture_categories", {{"version", "2.0"}}), "Zasoby Minecrafta 2.0 nie są jeszcze pobrane.");
    EXPECT_EQ(v.home.fail("rp_texture_categories", {{"version", "a/b"}}), "Nieprawidłowa nazwa: 'a/b'");
}

// A texture that is itself a link: every command on it refuses it by name, the listing reports it
// with that refusal, and neither the link nor what it leads to changes.
TEST(PackFiles, ATextureLinkIsRefusedByEveryCommandAndReportedByTheListing) {
    Home home;
    TempDir t;
    const fs::path pack = t / "pack", outside = t / "outside";
    const std::string rel = "assets/minecraft/textures/block/dirt.png";
    write_all(outside / "s.png", png(2, 2));
    write_all(pack / "assets/minecraft/textures/block/stone.png", png(4, 4));
    write_all(t / "src.png", png(3, 3));
    fs::create_symlink(outside / "s.png", pack / rel);
    const auto outside_before = snapshot(outside);
    const auto pack_before = snapshot(pack);
    const std::string refusal = gx::rp::link_in_pack_text(rel);

    const Json base = {{"packDir", pack.string()}, {"relPath", rel}};
    auto with = [&](Json extra) {
        Json a = base;
        for (auto& [k, v] : extra.items()) a[k] = v;
        return a;
    };
    // Commands with several ways through appear more than once: writing with and without an
    // expected text, importing as a copy and without alpha. The empty expected text is the one
    // that would match a missing file.
    const std::vector<std::pair<const char*, Json>> cases = {
        {"rp_read_text_file", base},
        {"rp_write_text_file", with({{"contents", "x"}})},
        {"rp_write_text_file", with({{"contents", "x"}, {"expectedContents", ""}})},
        {"rp_save_png_bytes", with({{"pngBase64", gx::base64_encode(png(2, 2))}})},
        {"rp_reset_texture", base},
        {"rp_import_texture", with({{"sourcePath", (t / "src.png").string()}, {"stripAlpha", false}})},
        {"rp_import_texture", with({{"sourcePath", (t / "src.png").string()}, {"stripAlpha", true}})},
        {"rp_make_transparent", with({{"width", 2}, {"height", 2}})},
        {"rp_texture_status", base},
    };
    for (const auto& [command, args] : cases) {
        SCOPED_TRACE(args.dump());
        EXPECT_EQ(home.fail(command, args), refusal) << command;
        // The snapshot is compared after each command, so a change is pinned to the command that
        // made it.
        EXPECT_EQ(snapshot(pack), pack_before) << command;
    }
    EXPECT_EQ(home.ok("rp_list_all_textures", {{"packDir", pack.string()}, {"withLinks", true}}),
              Json({{"textures", {"assets/minecraft/textures/block/stone.png"}},
                    {"links", Json::array({{{"path", rel}, {"refusal", refusal}}})}}));
    EXPECT_EQ(snapshot(outside), outside_before);
}

// A FIFO, socket or device in a pack is no file to read: refused at once, never opened or waited on.
TEST(PackFiles, APipeSocketOrDeviceInAPackIsRefusedAsNoRegularFile) {
    Home home;
    TempDir t;
    const fs::path pack = t / "pack";
    fs::create_directories(pack / "assets/x");
    // Opening a pipe for reading blocks while nobody has it open for writing. A command that tried
    // would hang until the time limit in Home instead of answering.
    ASSERT_EQ(::mkfifo((pack / "assets/x/pipe.json").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((pack / "assets/x/pipe.png").c_str(), 0644), 0);
    // Binding creates the socket file. The descriptor is kept open for the whole test and closed
    // at its end.
    const int sock = test_support::bind_unix_socket(pack / "assets/x/sock.json");
    ASSERT_GE(sock, 0);
    // Device 1, 3 is /dev/null on Linux. Reading it would give an empty file and not block, so it
    // tests the file type check without a hang. Creating a device needs root rights.
    ASSERT_EQ(::mknod((pack / "assets/x/null.png").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);  // CI runs as root
    struct Case {
        const char* command;
        const char* rel;
        Json extra;
    };
    const std::vector<Case> cases = {
        {"rp_read_text_file", "assets/x/pipe.json", Json::object()},
        {"rp_read_text_file", "assets/x/sock.json", Json::object()},
        {"rp_texture_status", "assets/x/pipe.png", Json::object()},
        {"rp_texture_status", "assets/x/null.png", Json::object()},
        {"rp_write_text_file", "assets/x/pipe.json", {{"contents", "x"}, {"expectedContents", ""}}},
        {"rp_read_meta", "", Json::object()},
    };
    // The pipe for the last row is made here, once the table is built. That row has an empty path
    // and is sent without relPath, since the command looks for pack.mcmeta by itself.
    ASSERT_EQ(::mkfifo((pack / "pack.mcmeta").c_str(), 0644), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.rel);
        Json args = c.extra;
        args["packDir"] = pack.string();
        if (*c.rel) args["relPath"] = c.rel;
        EXPECT_EQ(home.fail(c.command, args), gx::kNotARegularFile);
    }
    // The write row named an expected text of "", so a pipe taken for a missing or empty file
    // would have been replaced by a regular one.
    EXPECT_TRUE(fs::is_fifo(pack / "assets/x/pipe.json"));
    ::close(sock);
}

TEST(TextureCategories, CountsSortingAndPackListing) {
    PreparedVersion v;
    write_all(v.textures() / "few/a.png", png(1, 1));
    write_all(v.textures() / "many/a.png", png(1, 1));
    write_all(v.textures() / "many/deep/b.png", png(1, 1));
    write_all(v.textures() / "many/C.PNG", png(1, 1));
    write_all(v.textures() / "meta/x.png.mcmeta", "{}");
    write_all(v.textures() / "with space/a.png", png(1, 1));
    write_all(v.textures() / "loose.png", png(1, 1));
    Json cats = v.home.ok("rp_texture_categories", {{"version", "1.21"}});
    // "many" counts a.png and deep/b.png; C.PNG does not count here. "meta" has no texture and is
    // left out, and loose.png lies directly in the textures folder and so belongs to no category.
    ASSERT_EQ(cats.size(), 3u);
    EXPECT_EQ(cats[0].dump(), R"({"id":"many","count":2})");
    // The categories come by falling count, and these two share a count of 1. The test collects
    // them in a set and so leaves their order open.
    std::set<std::string> ones = {cats[1]["id"], cats[2]["id"]};
    EXPECT_EQ(ones, (std::set<std::string>{"few", "with space"}));
    EXPECT_EQ(cats[1]["count"], 1);

    TempDir t;
    write_all(t / "p/pack.png", "x");
    write_all(t / "p/assets/x_a.png", "x");
    write_all(t / "p/assets/x/a.png", "x");
    write_all(t / "p/assets/other/STONE.PNG", "x");
    write_all(t / "p/assets/other/s.png.mcmeta", "x");
    fs::create_directory_symlink(t / "p/assets", t / "p/assets/other/loop");
    // Listing a pack goes by the name alone: the files hold just "x", and STONE.PNG counts here,
    // unlike in the atlas. The order is by bytes, so "/" (0x2F) puts x/a.png before x_a.png
    // (0x5F).
    EXPECT_EQ(v.home.ok("rp_list_all_textures", {{"packDir", (t / "p").string()}}),
              Json({"assets/other/STONE.PNG", "assets/x/a.png", "assets/x_a.png", "pack.png"}));
    // A missing folder, or a file in its place, is an empty list and not an error.
    EXPECT_EQ(v.home.ok("rp_list_all_textures", {{"packDir", (t / "none").string()}}), Json::array());
    EXPECT_EQ(v.home.ok("rp_list_all_textures", {{"packDir", (t / "p/pack.png").string()}}), Json::array());
}

TEST(VersionData, LanguageNamesAndParticles) {
    PreparedVersion v;
    // A version without data gives an empty answer from both commands, where the texture commands
    // refuse it. A malformed version name is still an error.
    EXPECT_EQ(v.home.ok("rp_lang_names", {{"version", "never"}}), Json::object());
    EXPECT_EQ(v.home.ok("rp_particles", {{"version", "never"}}), Json::array());
    EXPECT_EQ(v.home.fail("rp_lang_names", {{"version", "a b"}}), "Nieprawidłowa nazwa: 'a b'");
    EXPECT_EQ(v.home.fail("rp_particles", {{"version", ".."}}), "Nieprawidłowa nazwa: '..'");
    fs::path mc = v.dir() / "assets/minecraft";
    write_all(mc / "lang/en_us.json",
              R"({"item.minecraft.apple":"Apple","block.minecraft.stone":"Stone","item.minecraft.a.b":"x",)"
              R"("item.minecraft.":"Empty","item.minecraft.n":5,"block.minecraft.o":{},"other.minecraft.z":"Z"})");
    Json names = v.home.ok("rp_lang_names", {{"version", " 1.21 "}});
    // Item and block names lose their prefix and share one table. Left out are a name with a
    // further dot ("a.b"), values that are not text and other prefixes; an empty rest is kept as
    // the key "".
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(names["apple"], "Apple");
    EXPECT_EQ(names["stone"], "Stone");
    EXPECT_EQ(names[""], "Empty");
    write_all(mc / "lang/en_us.json", "[1]");
    // A language file whose root is an array is an error, unlike a missing one.
    EXPECT_FALSE(v.home.invoke("rp_lang_names", {{"version", "1.21"}}).ok);

    // One leading "minecraft:" is removed from each texture, so "minecraft:minecraft:x" keeps the
    // second. Other namespaces stay, and entries that are not text are skipped. Files with an
    // empty list, broken JSON or an upper-case extension yield no particle.
    write_all(mc / "particles/b.json", R"({"textures":["minecraft:b1","custom:spark",3]})");
    write_all(mc / "particles/A.json", R"({"textures":["a"]})");
    write_all(mc / "particles/a_b.json", R"({"textures":["minecraft:minecraft:x"]})");
    write_all(mc / "particles/.json", R"({"textures":["e"]})");
    write_all(mc / "particles/empty.json", R"({"textures":[]})");
    write_all(mc / "particles/FLAME.JSON", R"({"textures":["f"]})");
    write_all(mc / "particles/bad.json", "{");
    write_all(mc / "particles/readme.txt", "x");
    EXPECT_EQ(v.home.ok("rp_particles", {{"version", "1.21"}}).dump(),
              R"([{"id":"","textures":["e"]},{"id":"A","textures":["a"]},{"id":"a_b","textures":["minecraft:x"]},)"
              R"({"id":"b","textures":["b1","custom:spark"]}])");
}

// ---------------------------------------------------------------- ZIP export

struct ZipEntryInfo {
    std::string name;
    std::uint16_t method;
    std::uint32_t mode;
    std::time_t mtime;
};

// Reads the archive back with libzip, independently of the code that wrote it. If it cannot be
// opened, the failure is recorded and an empty list returned, so the later size check fails
// instead of a null handle being used.
std::vector<ZipEntryInfo> zip_entries(const fs::path& path) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
    EXPECT_NE(za, nullptr);
    std::vector<ZipEntryInfo> out;
    if (!za) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, i, 0, &st);
        zip_uint8_t os;
        zip_uint32_t attr;
        zip_file_get_external_attributes(za, i, 0, &os, &attr);
        // The upper 16 bits of the external attributes hold the Unix mode, including the file
        // type.
        out.push_back({st.name, st.comp_method, attr >> 16, st.mtime});
    }
    zip_discard(za);
    return out;
}

TEST(PackZipExport, DeterministicArchiveWithItsSha1) {
    Home home;
    TempDir t;
    fs::path pack = t / "pack";
    write_all(pack / "pack.mcmeta", "{}");
    write_all(pack / "assets/minecraft/textures/block/stone.png", png(16, 16));
    write_all(pack / ".hidden", "h");
    fs::create_directories(pack / "empty");
    std::string sha = home.ok("rp_export_zip", {{"packDir", pack.string()}, {"outputPath", (t / "a.zip").string()}});
    EXPECT_EQ(sha, gx::rp::sha1_hex(read_all(t / "a.zip")));
    EXPECT_EQ(sha.size(), 40u);
    EXPECT_EQ(sha.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Byte-identical on a second run, also to another path; one changed byte changes it.
    EXPECT_EQ(home.ok("rp_export_zip", {{"packDir", pack.string()}, {"outputPath", (t / "b.zip").string()}}), sha);
    EXPECT_EQ(read_all(t / "a.zip"), read_all(t / "b.zip"));
    // Changes one byte and keeps the length, so the differing sum cannot come from a size. Archive
    // a.zip was made before this and is the one examined below.
    write_all(pack / ".hidden", "H");
    EXPECT_NE(home.ok("rp_export_zip", {{"packDir", pack.string()}, {"outputPath", (t / "b.zip").string()}}), sha);

    auto entries = zip_entries(t / "a.zip");
    // Walk order: every folder's entry right before its content.
    std::vector<std::string> walk;
    // Reads the folders with the same kind of iterator and without sorting, so the expected order
    // is the one the file system gives. The names are also compared one by one, which covers the
    // hidden file and the empty folder.
    std::function<void(const fs::path&)> visit = [&](const fs::path& dir) {
        for (auto& e : fs::directory_iterator(dir)) {
            std::string rel = fs::relative(e.path(), pack).string();
            if (e.is_directory()) {
                walk.push_back(rel + "/");
                visit(e.path());
            } else {
                walk.push_back(rel);
            }
        }
    };
    visit(pack);
    ASSERT_EQ(entries.size(), walk.size());
    std::tm tm{};
    // This is 1 January 1980, the earliest date a ZIP can hold: tm_year counts from 1900 and the
    // month is left at 0. ZIP times are local times, hence mktime, with -1 leaving daylight saving
    // to the system.
    tm.tm_year = 80, tm.tm_mday = 1, tm.tm_isdst = -1;
    std::time_t epoch = std::mktime(&tm);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, walk[i]);
        bool dir = walk[i].back() == '/';
        EXPECT_EQ(entries[i].method, dir ? ZIP_CM_STORE : ZIP_CM_DEFLATE) << walk[i];
        // The octal values are a folder with 0755 and a regular file with 0644, fixed for all
        // entries and independent of the rights on disk.
        EXPECT_EQ(entries[i].mode, dir ? 040755u : 0100644u) << walk[i];
        EXPECT_EQ(entries[i].mtime, epoch) << walk[i];
    }
    // The DOS time and date fields of the first local header: 0x0000 and 0x0021.
    std::string bytes = read_all(t / "a.zip");
    // The date packs year - 1980, month and day as 0 << 9 | 1 << 5 | 1 = 0x21, stored low byte
    // first. A real file time here would make two exports differ.
    EXPECT_EQ(bytes.substr(10, 4), std::string("\x00\x00\x21\x00", 4));
    EXPECT_EQ(bytes.find(std::string("\x01\x00\x08\x00", 4)), std::string::npos);  // no ZIP64 extra block

    // An empty folder: the 22-byte end record alone.
    fs::create_directories(t / "void");
    std::string empty_sha = home.ok("rp_export_zip", {{"packDir", (t / "void").string()}, {"outputPath", (t / "e.zip").string()}});
    // The record is a 4-byte signature and 18 bytes that are all zero, because there are no
    // entries, no directory and no comment.
    EXPECT_EQ(read_all(t / "e.zip"), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    EXPECT_EQ(empty_sha, gx::rp::sha1_hex(read_all(t / "e.zip")));

    // The archive inside the folder it packs is never packed itself, neither old nor new.
    std::string inner = (pack / "out.zip").string();
    home.ok("rp_export_zip", {{"packDir", pack.string()}, {"outputPath", inner}});
    // The second run is the one with an old out.zip already in the folder; in the first, only the
    // archive being written could have been picked up.
    home.ok("rp_export_zip", {{"packDir", pack.string()}, {"outputPath", inner}});
    for (auto& e : zip_entries(inner)) EXPECT_EQ(e.name.find("out.zip"), std::string::npos) << e.name;
    EXPECT_EQ(zip_entries(inner).size(), walk.size());

    EXPECT_EQ(home.fail("rp_export_zip", {{"packDir", (t / "a.zip").string()}, {"outputPath", (t / "x.zip").string()}}),
              "'" + (t / "a.zip").string() + "' nie jest folderem");
    EXPECT_EQ(home.fail("rp_export_zip", {{"packDir", (t / "nope").string()}, {"outputPath", (t / "x.zip").string()}}),
              "'" + (t / "nope").string() + "' nie jest folderem");
    EXPECT_FALSE(fs::exists(t / "x.zip"));
    EXPECT_EQ(home.fail("rp_export_zip", {{"packDir", pack.string()}, {"outputPath", (t / "no/dir/x.zip").string()}}),
              "No such file or directory");
    // The folder for the output is not created on the user's behalf; a missing one is reported and
    // stays missing.
    EXPECT_FALSE(fs::exists(t / "no"));
}

// ---------------------------------------------------------------- ZIP import

TEST(PackZipImport, RootsNamesLimitsAndNothingLeftOnFailure) {
    Home home;
    TempDir t;
    fs::path target = home.app() / "texture-packs" / "p1";
    // Each call overwrites in.zip and runs the command on it, so the archive left at the end is
    // that of the last call.
    auto import = [&](const std::vector<zip_writer::Entry>& entries, const std::string& id = "p1") {
        write_all(t / "in.zip", zip_writer::make_zip(entries));
        return home.invoke("rp_import_zip", {{"zipPath", (t / "in.zip").string()}, {"id", id}});
    };
    // Lists files only and sorts them, since the order of a folder walk is not fixed. A missing
    // folder gives an empty list.
    auto files_in = [&](const fs::path& dir) {
        std::vector<std::string> out;
        if (!fs::exists(dir)) return out;
        for (auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).string());
        std::sort(out.begin(), out.end());
        return out;
    };

    // The top is the pack.
    Answer a = import({{"assets/minecraft/textures/block/dirt.png", "d", true}, {"pack.png", "p"}});
    EXPECT_TRUE(a.ok) << a.text;
    EXPECT_EQ(a.text, "2");
    EXPECT_EQ(read_all(target / "assets/minecraft/textures/block/dirt.png"), "d");
    fs::remove_all(target);

    // A nested root: pack.png and assets land at the top, pack.mcmeta and the rest are skipped;
    // names that climb out of the pack, absolute ones and other trees never become files.
    a = import({{"assets/top.png", "top"},
                {"MyPack/", ""},
                {"MyPack/pack.mcmeta", "{}"},
                {"MyPack/pack.png", "icon"},
                {"MyPack/assets/minecraft/textures/a.png", "a", true},
                {"MyPack\\assets\\minecraft\\b.png", "b"},
                {"MyPack/assets/../../other/x.png", "evil"},
                {"../assets/x.png", "evil"},
                {"/abs/assets/x.png", "evil"},
                {"MyPack/Assets/c.png", "case"},
                {"MyPack/assets/empty/", ""},
                {"MyPack/readme.txt", "r"}},
               " p1 ");
    EXPECT_TRUE(a.ok) << a.text;
    // The three are pack.png, a.png and b.png, all below MyPack, which was taken as the root; the
    // assets folder at the top of the archive is not mixed in. b.png shows backslashes in names
    // being read as separators, and "Assets" with a capital letter does not match.
    EXPECT_EQ(a.text, "3");
    EXPECT_EQ(files_in(target), (std::vector<std::string>{"assets/minecraft/b.png", "assets/minecraft/textures/a.png", "pack.png"}));
    EXPECT_FALSE(fs::exists(t / "other"));
    EXPECT_FALSE(fs::exists(home.app() / "texture-packs/other"));
    EXPECT_FALSE(fs::exists(home.app() / "other"));

    // Importing again replaces the same files; files already there stay.
    write_all(target / "mine.txt", "m");
    a = import({{"MyPack/pack.png", "icon2"}, {"MyPack/assets/x.png", "x"}});
    EXPECT_EQ(a.text, "2");
    EXPECT_EQ(read_all(target / "pack.png"), "icon2");
    EXPECT_EQ(read_all(target / "mine.txt"), "m");

    // Failures leave the folder as it was: no new file, no staging folder.
    auto before = files_in(target);
    // The list is read once before the failures, so each failed import is measured against the
    // same state. Leftover staging folders would appear beside "p1" in the parent folder.
    auto expect_untouched = [&] {
        EXPECT_EQ(files_in(target), before);
        for (auto& e : fs::directory_iterator(home.app() / "texture-packs")) EXPECT_EQ(e.path().filename(), "p1");
    };
    zip_writer::Entry encrypted{"zzz/secret.bin", "s"};
    // Bit 0 of the ZIP flags marks an encrypted entry. This one lies outside assets and would not
    // be imported anyway, yet it fails the whole import.
    encrypted.flags = 1;
    a = import({{"assets/new1.png", "n"}, encrypted});
    EXPECT_EQ(a.text, "Nie można rozpakować pliku 'zzz/secret.bin': plik jest zaszyfrowany hasłem");
    expect_untouched();
    zip_writer::Entry huge{"assets/huge.png", "tiny"};
    // Just below 2 GiB is declared for four bytes of data, so the refusal has to come from the
    // header.
    huge.declared_size = 0x7FFFFFFF;  // declared sizes past 1 GiB are refused before the data is read
    a = import({{"assets/new2.png", "n"}, huge});
    EXPECT_EQ(a.text, "Paczka jest zbyt duża (ponad 1 GB po rozpakowaniu).");
    expect_untouched();
    zip_writer::Entry badcrc{"assets/crc.png", "data", true, true};
    a = import({{"assets/new3.png", "n"}, badcrc});
    EXPECT_EQ(a.text, "Nie można rozpakować pliku 'assets/crc.png': " + std::string(kCrcMismatch));
    expect_untouched();
    // There is a pack.mcmeta but no assets folder anywhere, so nothing qualifies as a pack root.
    a = import({{"MyPack/pack.mcmeta", "{}"}, {"docs/readme.txt", "r"}});
    EXPECT_EQ(a.text, "W pliku nie ma folderu assets/ - to chyba nie jest paczka zasobów Minecrafta.");
    expect_untouched();

    write_all(t / "junk.zip", "not a zip");
    EXPECT_EQ(home.fail("rp_import_zip", {{"zipPath", (t / "junk.zip").string()}, {"id", "p1"}}),
              "To nie jest poprawny plik .zip: nie ma w nim spisu plików archiwum ZIP");
    EXPECT_EQ(home.fail("rp_import_zip", {{"zipPath", (t / "none.zip").string()}, {"id", "p1"}}),
              "Nie można otworzyć pliku: No such file or directory");
    EXPECT_EQ(home.fail("rp_import_zip", {{"zipPath", (t / "in.zip").string()}, {"id", "../x"}}), "Nieprawidłowa nazwa: '../x'");
    expect_untouched();
}

// An entry whose data is damaged or cannot be unpacked fails the import in Polish, naming the
// entry; nothing of the archive is left behind, and a download's unpacking says the same.
TEST(PackZipImport, DamagedEntriesFailInPolishNamingTheEntry) {
    Home home;
    TempDir t;
    const fs::path packs = home.app() / "texture-packs";
    zip_writer::Entry crc_stored{"assets/a/crc.png", "stored data", false, true};
    zip_writer::Entry crc_deflated{"assets/a/crc.png", std::string(4000, 'q'), true, true};
    // The entry claims method 8, deflate, for bytes that were never compressed. The low three bits
    // of 0xff announce a last block of the reserved type 3, so unpacking fails at once.
    zip_writer::Entry bad_deflate{"assets/a/bad.png", "\xff\xff\xff\xff\xff\xff", false, false, 8};
    zip_writer::Entry method{"assets/a/m.png", "data", false, false, 17};
    zip_writer::Entry encrypted{"assets/a/e.png", "data"};
    encrypted.flags = 1;
    const std::string damaged = "skompresowane dane są uszkodzone - archiwum jest uszkodzone";
    const std::vector<std::pair<zip_writer::Entry, std::string>> cases = {
        {crc_stored, kCrcMismatch},
        {crc_deflated, kCrcMismatch},
        {bad_deflate, damaged},
        {method, "ta metoda kompresji nie jest obsługiwana"},
        {encrypted, "plik jest zaszyfrowany hasłem"},
    };
    for (const auto& [entry, reason] : cases) {
        SCOPED_TRACE(entry.name + ": " + reason);
        // A good entry comes first, so something has already been unpacked when the bad one fails.
        // That is what the check for leftovers needs in order to mean anything.
        const std::string zip = zip_writer::make_zip({{"assets/a/first.png", "written first"}, entry});
        write_all(t / "in.zip", zip);
        const std::string want = "Nie można rozpakować pliku '" + entry.name + "': " + reason;
        EXPECT_EQ(home.fail("rp_import_zip", {{"zipPath", (t / "in.zip").string()}, {"id", "p1"}}), want);
        EXPECT_FALSE(fs::exists(packs / "p1"));
        // The import may fail before or after creating the parent folder; if it exists, it must be
        // empty.
        if (fs::exists(packs)) EXPECT_TRUE(fs::is_empty(packs));  // no staging folder left
        try {
            TempDir dl;
            // The same bytes go through the unpacking used for downloads, which must give the
            // identical text. Its target is a fresh folder, apart from the import's.
            gx::rp::extract_zip_bytes(zip, dl.path(), false);
            ADD_FAILURE() << "unpacked";
        } catch (const gx::Failure& e) {
            EXPECT_EQ(e.what(), want);
        }
    }
}

TEST(PackZipImport, NulNamesLinkEntriesAndPolishFailures) {
    Home home;
    TempDir t;
    const fs::path target = home.app() / "texture-packs" / "p1";
    zip_writer::Entry link{"assets/link", "/etc"};
    // The mode 0120777 marks the entry as a symbolic link, whose data, "/etc", would be the
    // target. Followed, it would let the later entry assets/link/x.png land outside the pack.
    link.unix_mode = 0120777;
    zip_writer::Entry plain{"assets/plain.png", "p"};
    plain.unix_mode = 0100644;
    struct Case {
        std::string what;
        std::vector<zip_writer::Entry> entries;
        std::string answer;  // the count, or the error
        std::vector<std::string> files;
    };
    // A name with a NUL is skipped whole: "assets/a" must not appear, and it does not count as an
    // assets folder. The explicit length 14 is needed because a plain literal would end at the
    // NUL. The last rows collide within the archive itself, once in either order.
    const std::vector<Case> cases = {
        {"a NUL in a name is not cut off there",
         {{std::string("assets/a\0b.txt", 14), "nul"}, {"assets/ok.png", "ok"}},
         "1",
         {"assets/ok.png"}},
        {"nothing but a NUL name", {{std::string("assets/a\0b.txt", 14), "nul"}},
         "W pliku nie ma folderu assets/ - to chyba nie jest paczka zasobów Minecrafta.", {}},
        {"a symbolic link entry",
         {plain, link, {"assets/link/x.png", "x"}},
         "Paczka zawiera dowiązanie symboliczne 'assets/link' - takiego pliku nie można rozpakować, więc nic nie "
         "zaimportowano.",
         {}},
        {"a file where a folder is to be",
         {{"assets/x", "file"}, {"assets/x/y.png", "y"}},
         "Nie można rozpakować pliku 'assets/x/y.png': Not a directory",
         {}},
        {"a folder where a file is to be",
         {{"assets/x/y.png", "y"}, {"assets/x", "file"}},
         "Nie można rozpakować pliku 'assets/x': Is a directory",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the pack folder, so the files found afterwards come from this
        // archive alone.
        fs::remove_all(target);
        write_all(t / "in.zip", zip_writer::make_zip(c.entries));
        Answer a = home.invoke("rp_import_zip", {{"zipPath", (t / "in.zip").string()}, {"id", "p1"}});
        EXPECT_EQ(a.text, c.answer);
        std::vector<std::string> files;
        if (fs::exists(target)) {
            for (auto& e : fs::recursive_directory_iterator(target))
                if (!e.is_directory()) files.push_back(fs::relative(e.path(), target).string());
        }
        EXPECT_EQ(files, c.files);
        if (fs::exists(home.app() / "texture-packs")) {
            for (auto& e : fs::directory_iterator(home.app() / "texture-packs")) EXPECT_EQ(e.path().filename(), "p1");
        }
        // The same names unpacked by a download.
        if (c.answer == "1") {
            TempDir dl;
            EXPECT_EQ(gx::rp::extract_zip_bytes(zip_writer::make_zip(c.entries), dl.path(), false), 1u);
            EXPECT_FALSE(fs::exists(dl / "assets/a"));
        }
    }

    // Into a pack folder that holds a link out of it, the files go no further than the link.
    write_all(t / "outside/keep.png", "keep");
    write_all(target / "assets/mine.txt", "m");
    fs::create_directory_symlink(t / "outside", target / "assets/out");
    // new.png comes before the entry that meets the link, so one file is already in place when the
    // import fails and has to be undone. mine.txt was there before and must outlive that.
    write_all(t / "in.zip", zip_writer::make_zip({{"assets/new.png", "n"}, {"assets/out/keep.png", "overwritten"}}));
    EXPECT_EQ(home.fail("rp_import_zip", {{"zipPath", (t / "in.zip").string()}, {"id", "p1"}}),
              "Nie można rozpakować pliku 'assets/out/keep.png': " + gx::rp::link_in_pack_text("assets/out"));
    EXPECT_EQ(read_all(t / "outside/keep.png"), "keep");
    EXPECT_FALSE(fs::exists(target / "assets/new.png"));  // what was moved in is taken back out
    EXPECT_EQ(read_all(target / "assets/mine.txt"), "m");
}

TEST(PackZipImport, EntryLimitAndBytesActuallyInflated) {
    Home home;
    TempDir t;
    std::vector<zip_writer::Entry> many;
    // All entries are folders, which shows that the limit counts every entry of the archive and
    // not just the files that would be written.
    for (int i = 0; i < 50001; ++i) many.push_back({"d" + std::to_string(i) + "/", ""});
    write_all(t / "many.zip", zip_writer::make_zip(many));
    EXPECT_EQ(home.fail("rp_import_zip", {{"zipPath", (t / "many.zip").string()}, {"id", "m"}}), "Paczka ma zbyt wiele plików.");
    many.pop_back();
    // After the removal 50,000 are left, and the last of them is turned into a file. The limit is
    // therefore inclusive, and the answer 1 counts files only.
    many.back() = {"assets/a.png", "a"};  // exactly 50,000 entries
    write_all(t / "many.zip", zip_writer::make_zip(many));
    EXPECT_EQ(home.ok("rp_import_zip", {{"zipPath", (t / "many.zip").string()}, {"id", "m"}}), 1);

}

TEST(PackZipImport, CapCountsTheBytesActuallyInflated) {
    // An entry that declares 10 bytes but inflates to 2 MiB, against a 1 MiB limit.
    TempDir t;
    zip_writer::Entry bomb{"assets/bomb.png", std::string(2u << 20, '\0'), true};
    // The declared size passes any check of the headers. Only counting while unpacking can notice
    // that 2 MiB come out of an entry announcing 10 bytes.
    bomb.declared_size = 10;
    write_all(t / "bomb.zip", zip_writer::make_zip({{"assets/ok.png", "ok"}, bomb}));
    fs::path target = t / "packs/b";
    try {
        // The third argument replaces the usual limit for this test. The message still speaks of 1
        // GB, because its wording is fixed and does not follow the limit.
        gx::rp::import_zip_pack(t / "bomb.zip", target, 1u << 20);
        ADD_FAILURE() << "no failure";
    } catch (const gx::Failure& e) {
        EXPECT_STREQ(e.what(), "Paczka jest zbyt duża (ponad 1 GB po rozpakowaniu).");
    }
    EXPECT_FALSE(fs::exists(target));
    // The parent folder was created and stays, but neither the pack nor a staging folder is left
    // in it.
    EXPECT_TRUE(fs::is_empty(t / "packs"));
    try {
        gx::rp::extract_zip_bytes(read_all(t / "bomb.zip"), t / "dl", false, 1u << 20);
        ADD_FAILURE() << "no failure";
    } catch (const gx::Failure& e) {
        EXPECT_STREQ(e.what(), "Paczka jest zbyt duża (ponad 1 GB po rozpakowaniu).");
    }
    EXPECT_FALSE(fs::exists(t / "dl/assets/bomb.png"));
}

// ---------------------------------------------------------------- downloads

class Downloads : public ::testing::Test {
protected:
    // The routes file and the root folder exist before the server starts, since both are passed on
    // its command line. Port 0 lets the system choose, so base_ can be built only after the start.
    // The commands are pointed at this server instead of the real manifest host, with its CA file
    // for the certificate check and a stall limit of 5 seconds.
    void SetUp() override {
        write_all(web_ / "routes.json", "[]");
        fs::create_directories(web_ / "root");
        server_ = std::make_unique<test_support::FixtureProcess>(std::vector<std::string>{
            "python3", (test_support::fixtures_dir() / "https_server.py").string(), "--certs", (certs_ / "c").string(),
            "--root", (web_ / "root").string(), "--routes", (web_ / "routes.json").string(), "--port", "0"});
        base_ = "https://127.0.0.1:" + std::to_string(server_->port());
        home_.env = {"GANTRIX_MANIFEST_HOST=" + base_, "GANTRIX_CA_FILE=" + (certs_ / "c/ca.pem").string(),
                     "GANTRIX_HTTP_STALL_SECONDS=5"};
    }
    void serve(const std::string& path, const std::string& body) { write_all(web_ / "root" / path, body); }
    // Writes a manifest with two versions and a detail file for each, both with the same client
    // checksum. The size is given as 1, which no test archive matches, so a download is judged by
    // its checksum. Calling it again replaces all three files.
    void manifest(const std::string& release, const std::string& sha1) {
        Json m = {{"latest", {{"release", release}, {"snapshot", "s"}}},
                  {"versions", {{{"id", "1.20"}, {"url", base_ + "/v/1.20.json"}}, {{"id", "1.21"}, {"url", base_ + "/v/1.21.json"}}}}};
        serve("mc/game/version_manifest_v2.json", m.dump());
        for (const char* v : {"1.20", "1.21"}) {
            serve(std::string("v/") + v + ".json",
                  Json({{"downloads", {{"client", {{"url", base_ + "/client-" + v + ".jar"}, {"sha1", sha1}, {"size", 1}}}}}}).dump());
        }
    }
    TempDir certs_, web_;
    Home home_;
    // Declared after the folders it reads from, so it is destroyed before they are deleted:
    // members go in reverse order.
    std::unique_ptr<test_support::FixtureProcess> server_;
    std::string base_;
};

TEST_F(Downloads, VanillaAssetsFromTheManifestWithTheClientSha1Checked) {
    // Two entries qualify: the stone texture and the language file. The folder entry is not
    // counted, "assetsX" merely shares the first letters, and the name that climbs out is skipped
    // without failing the download.
    std::string jar = zip_writer::make_zip({{"META-INF/MANIFEST.MF", "m"},
                                            {"net/Game.class", "c"},
                                            {"assets/", ""},
                                            {"assets/minecraft/textures/block/stone.png", "stone", true},
                                            {"assets/minecraft/lang/en_us.json", "{}"},
                                            {"assetsX/no.png", "no"},
                                            {"assets/../../escape.png", "evil"},
                                            {"pack.mcmeta", "{}"}});
    serve("client-1.21.jar", jar);
    serve("client-1.20.jar", jar);
    std::string sha = gx::rp::sha1_hex(jar);
    std::string upper = sha;
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    manifest("1.21", upper);
    TempDir out;
    fs::path dir = out / "vanilla-texture-cache";
    // null, "" and blanks all mean the latest release, and " 1.20 " is trimmed. The same folder is
    // used each time, so files already there are replaced and still counted. The manifest gives
    // the checksum in capitals, the answer in small letters.
    for (Json version : {Json(nullptr), Json(""), Json("  "), Json(" 1.20 ")}) {
        Json r = home_.ok("rp_download_vanilla_assets", {{"version", version}, {"packDir", dir.string()}});
        EXPECT_EQ(r.dump(), R"({"sha1":")" + sha + R"(","files_extracted":2})");
    }
    EXPECT_EQ(read_all(dir / "assets/minecraft/textures/block/stone.png"), "stone");
    EXPECT_FALSE(fs::exists(dir / "assetsX"));
    EXPECT_FALSE(fs::exists(dir / "META-INF"));
    EXPECT_FALSE(fs::exists(dir / "pack.mcmeta"));
    EXPECT_FALSE(fs::exists(out / "escape.png"));

    EXPECT_EQ(home_.fail("rp_download_vanilla_assets", {{"version", "1.21.0"}, {"packDir", dir.string()}}),
              "Nie znaleziono wersji '1.21.0' w oficjalnym manifeście Mojang");
    // A version must match in full: "1.2" is the beginning of both known versions and still is not
    // found.
    EXPECT_EQ(home_.fail("rp_download_vanilla_assets", {{"version", "1.2"}, {"packDir", dir.string()}}),
              "Nie znaleziono wersji '1.2' w oficjalnym manifeście Mojang");
    manifest("9.9", sha);
    EXPECT_EQ(home_.fail("rp_download_vanilla_assets", {{"version", nullptr}, {"packDir", dir.string()}}),
              "Nie znaleziono wersji '9.9' w oficjalnym manifeście Mojang");

    // A wrong checksum: nothing is written.
    manifest("1.21", " " + sha);
    TempDir other;
    // The checksum from the manifest is compared without trimming, so one leading space is enough
    // for a mismatch. It is also why two spaces stand in the expected text.
    EXPECT_EQ(home_.fail("rp_download_vanilla_assets", {{"version", nullptr}, {"packDir", (other / "x").string()}}),
              "Niezgodność sumy SHA1 klienta Minecraft (oczekiwano  " + sha + ", otrzymano " + sha +
                  "). Plik NIE został rozpakowany.");
    EXPECT_FALSE(fs::exists(other / "x"));
    // A client address that answers 404 fails at the checksum.
    fs::remove(web_ / "root/client-1.21.jar");
    manifest("1.21", sha);
    // The sum of whatever body came with the 404 is not known here, so the comparison ends after
    // the expected one.
    EXPECT_EQ(home_.fail("rp_download_vanilla_assets", {{"version", nullptr}, {"packDir", (other / "x").string()}}).rfind(
                  "Niezgodność sumy SHA1 klienta Minecraft (oczekiwano " + sha, 0),
              0u);
    // The manifest missing, or not a manifest.
    fs::remove(web_ / "root/mc/game/version_manifest_v2.json");
    EXPECT_EQ(home_.fail("rp_download_vanilla_assets", {{"version", nullptr}, {"packDir", dir.string()}})
                  .rfind("Nieprawidłowa odpowiedź manifestu wersji: ", 0),
              0u);
    serve("mc/game/version_manifest_v2.json", R"({"versions":[]})");
    EXPECT_EQ(home_.fail("rp_download_vanilla_assets", {{"version", nullptr}, {"packDir", dir.string()}}),
              "Nieprawidłowa odpowiedź manifestu wersji: missing field `latest` in VersionManifest");
    // Stopping the server comes last, as the commands above need it. A failed connection has a
    // message of its own, apart from that for an answer that is no manifest.
    server_->stop();
    EXPECT_EQ(home_.fail("rp_download_vanilla_assets", {{"version", nullptr}, {"packDir", dir.string()}})
                  .rfind("Nie udało się pobrać listy wersji Minecraft: ", 0),
              0u);
}

TEST_F(Downloads, PackArchiveFromAnHttpsAddress) {
    std::string zip = zip_writer::make_zip({{"Top/pack.mcmeta", "{}"}, {"Top/assets/a.png", "a", true}, {"Top/", ""},
                                            {"../evil.png", "evil"}});
    serve("p.zip", zip);
    std::string sha = gx::rp::sha1_hex(zip);
    TempDir out;
    std::string upper = sha;
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    // null, "" and a blank text switch the check off. A given checksum is trimmed and compared
    // regardless of case, unlike the one from the version manifest, where a space counts.
    for (Json expected : {Json(nullptr), Json(""), Json(" "), Json(" " + upper + " ")}) {
        Json args = {{"url", base_ + "/p.zip"}, {"expectedSha1", expected}, {"packDir", (out / "d").string()}};
        // Both files of the archive count, pack.mcmeta included: a pack is unpacked whole with its
        // top folder, where the game's archive gives up its assets alone.
        EXPECT_EQ(home_.ok("rp_download_pack", args).dump(), R"({"sha1":")" + sha + R"(","files_extracted":2})");
    }
    EXPECT_EQ(read_all(out / "d/Top/pack.mcmeta"), "{}");
    EXPECT_FALSE(fs::exists(out / "evil.png"));
    EXPECT_EQ(home_.fail("rp_download_pack", {{"url", base_ + "/p.zip"}, {"expectedSha1", "abc"}, {"packDir", (out / "e").string()}}),
              "Niezgodność sumy SHA1: oczekiwano abc, otrzymano " + sha + ". Plik NIE został rozpakowany.");
    EXPECT_FALSE(fs::exists(out / "e"));
    // The status itself is reported here, while for the game's archive a 404 shows up as a wrong
    // checksum.
    EXPECT_EQ(home_.fail("rp_download_pack", {{"url", base_ + "/missing.zip"}, {"expectedSha1", nullptr}, {"packDir", (out / "e").string()}}),
              "Serwer zwrócił błąd HTTP: 404 Not Found");
    EXPECT_EQ(home_.fail("rp_download_pack", {{"url", "http://127.0.0.1/p.zip"}, {"packDir", (out / "e").string()}}),
              "Pobieranie nie powiodło się: adres musi zaczynać się od https://");
    serve("junk.zip", "not a zip");
    EXPECT_EQ(home_.fail("rp_download_pack", {{"url", base_ + "/junk.zip"}, {"packDir", (out / "j").string()}}),
              "To nie jest poprawny plik .zip: nie ma w nim spisu plików archiwum ZIP");
    // The target folder is made before the archive is opened, so it stays behind when the data
    // turns out to be no ZIP. A wrong checksum, by contrast, stops before that.
    EXPECT_TRUE(fs::is_directory(out / "j"));
    // The routes file is rewritten while the server runs. The stalled answer never completes, so
    // the command ends through the 5-second stall limit set in SetUp.
    write_all(web_ / "routes.json", R"([{"path":"/stall.zip","stall":true}])");
    EXPECT_EQ(home_.fail("rp_download_pack", {{"url", base_ + "/stall.zip"}, {"packDir", (out / "s").string()}}).rfind(
                  "Pobieranie nie powiodło się: ", 0),
              0u);
}

}  // namespace
