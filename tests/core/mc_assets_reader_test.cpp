// Safe names, version folders and the client-archive reader without a network.
#include <gtest/gtest.h>

#include <fstream>

#include "core/failure.hpp"
#include "core/safe_name.hpp"
#include "mc_assets/client_jar.hpp"
#include "mc_assets/prepare.hpp"
#include "mc_assets/version_dirs.hpp"
#include "test_support/temp_dir.hpp"
#include "zip_writer.hpp"

namespace {

namespace fs = std::filesystem;
using gx::Json;
using namespace gx::mc_assets;

// Returns the text of the gx::Failure that the call throws, so a test compares the whole message.
// A call that does not throw gives "<no failure>", which no test expects, so a missing failure
// shows up as a mismatch. Exceptions of other types pass through and fail the test.
std::string failure_of(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const gx::Failure& e) {
        return e.what();
    }
    return "<no failure>";
}

TEST(SafeName, AcceptsOnlyPlainAsciiSegments) {
    for (const char* ok : {"...", ".hidden", "1.20.4", "24w14a", "1.21.5-rc1", "a_b", "Z"}) {
        EXPECT_EQ(gx::check_safe_name(ok), ok);
    }
    // The message quotes the name as it was given: " 1.20" keeps its leading space and the empty
    // name leaves empty quotes. check_safe_name does not trim; callers that accept padded input
    // have to trim it first.
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", " 1.20", "a b", "a/b", "a\\b", "a:b", "żółw", "a\tb"}) {
        EXPECT_EQ(failure_of([&] { gx::check_safe_name(bad); }), "Nieprawidłowa nazwa: '" + bad + "'");
    }
}

TEST(SafeName, TrimsUnicodeWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(gx::trim_white_space(" \t1.20.4\n"), "1.20.4");
    EXPECT_EQ(gx::trim_white_space("\u00A0\u3000x y\u2029"), "x y");
    EXPECT_EQ(gx::trim_white_space("   "), "");
    // E2 80 are the first two bytes of U+2029 (E2 80 A9), so trimming must match whole sequences
    // and not just their beginning.
    EXPECT_EQ(gx::trim_white_space("\xE2\x80"), "\xE2\x80");  // a broken sequence is not white space
}

TEST(SafeName, JoinInsideRefusesEveryWayOut) {
    fs::path base = "/cache/assets";
    EXPECT_EQ(gx::join_inside(base, "minecraft/models/block/stone.json"), base / "minecraft/models/block/stone.json");
    EXPECT_EQ(gx::join_inside(base, "a/./b"), base / "a/b");
    // Empty segments are refused wherever they stand ("/etc/passwd", "a//b", "a/"). A "." between
    // other segments is dropped, as in "a/./b", but a path of "." alone is refused because it
    // would name the base folder itself.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a//b", "a\\..\\b", "a/", "..", "."}) {
        EXPECT_FALSE(gx::join_inside(base, bad).has_value()) << bad;
    }
}

TEST(VersionDirs, TrimsChecksAndTestsTheMarker) {
    test_support::TempDir tmp;
    fs::path root = tmp / "mc-assets";
    EXPECT_EQ(version_dir_in(root, " 1.20.4 "), root / "1.20.4");
    // Trimming runs before the name check, so blank input is reported as the empty name and not as
    // three spaces.
    EXPECT_EQ(failure_of([&] { version_dir_in(root, "   "); }), "Nieprawidłowa nazwa: ''");
    EXPECT_EQ(failure_of([&] { version_dir_in(root, "1/2"); }), "Nieprawidłowa nazwa: '1/2'");

    fs::create_directories(root / "1.20.4/assets");
    // The version folder and its assets already exist here, yet the version does not count as
    // ready until .complete is there too.
    EXPECT_EQ(failure_of([&] { ensure_assets_ready_in(root, "1.20.4"); }),
              "Zasoby Minecrafta 1.20.4 nie są jeszcze pobrane.");
    fs::create_directories(root / "1.20.4/.complete");  // a folder counts as the marker too
    EXPECT_EQ(ensure_assets_ready_in(root, "\t1.20.4 "), root / "1.20.4");
}

TEST(ClientJar, WantedEntriesAndSafePaths) {
    struct Row {
        const char* name;
        bool wanted;
        bool has_path;
    };
    // The two answers are independent. pl_pl.json has a safe path but is not wanted, while
    // "textures/../../../evil.png" is wanted by its name but has no safe path. Code that unpacks
    // entries therefore needs both checks.
    const Row rows[] = {
        {"version.json", true, true},
        {"assets/minecraft/lang/en_us.json", true, true},
        {"assets/minecraft/lang/pl_pl.json", false, true},
        {"assets/minecraft/textures/", false, false},
        {"assets/minecraft/textures/block/", false, false},
        {"assets/minecraft/textures/entity/cat/red.png", true, true},
        {"assets/minecraft/models/item/stick.json", false, true},
        {"assets/minecraft/models/block/stone.json", true, true},
        {"assets/minecraft/blockstates/stone.json", true, true},
        {"assets/minecraft/particles/flame.json", true, true},
        {"assets/minecraft/textures/../../../evil.png", true, false},
        {"assets/minecraft/textures/a\\b.png", true, false},
        {"assets/minecraft/textures/c:d.png", true, false},
        {"assets/minecraft/textures//x.png", true, false},
        {"assets/minecraft/textures/./x.png", true, true},
        {"/version.json", false, false},
        {"Version.json", false, true},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(is_wanted_client_entry(r.name), r.wanted) << r.name;
        EXPECT_EQ(safe_entry_path(r.name).has_value(), r.has_path) << r.name;
    }
}

TEST(ClientJar, SpansJoinEntriesAtMost64KiBApart) {
    // Only the offset varies and the other numbers are zero, so a span's end cannot come from a
    // stored size. It comes from the offset of the next entry, or from the start of the directory
    // for the last one.
    auto entry = [](std::uint64_t off) { return ClientJarEntry{"e", 0, 0, off, 0, 0}; };
    // 0: wanted [0,100); 1: filler [100, 100+gap); 2: wanted; 3: last wanted, ends at the directory.
    for (std::uint64_t gap : {65536ull, 65537ull}) {
        std::vector<ClientJarEntry> sorted{entry(0), entry(100), entry(100 + gap), entry(200 + gap)};
        // The list holds indexes into the sorted entries, so index 1, the filler, is not wanted.
        // With a gap of 65536 the offsets are 0, 100, 65636 and 65736, and the directory starts at
        // 65836.
        auto spans = build_fetch_spans(sorted, 300 + gap, {0, 2, 3});
        // From the end of entry 0 at 100 to the start of entry 2 at 65636 is exactly 65536 bytes,
        // which still joins. The filler is then fetched within the span but not listed in its
        // entries. One byte more gives two spans.
        if (gap == 65536) {
            ASSERT_EQ(spans.size(), 1u);
            EXPECT_EQ(spans[0].start, 0u);
            EXPECT_EQ(spans[0].end, 300 + gap);
            EXPECT_EQ(spans[0].entries, (std::vector<std::size_t>{0, 2, 3}));
        } else {
            ASSERT_EQ(spans.size(), 2u);
            EXPECT_EQ(spans[0].end, 100u);
            EXPECT_EQ(spans[1].start, 100 + gap);
            EXPECT_EQ(spans[1].end, 300 + gap);
        }
    }
}

TEST(ClientJar, ParsesAndExtractsStoredDeflatedAndZip64) {
    std::string big(200000, 'q');
    for (bool zip64 : {false, true}) {
        std::string zip = zip_writer::make_zip({{"version.json", "{\"a\":1}"},
                                                {"assets/minecraft/textures/block/a.png", big, true},
                                                {"n\xFFme", "x"}},
                                               zip64);
        // The directory is found from the end, as the reader does with the fetched tail.
        std::size_t eocd = zip.size() - 22;
        std::uint64_t dir_size = read_u32_at(zip, eocd + 12), dir_off = read_u32_at(zip, eocd + 16);
        if (zip64) {
            // The Zip64 locator takes the 20 bytes before the end record and holds the offset of
            // the Zip64 end record at its byte 8. That record keeps the 64-bit directory size and
            // offset at bytes 40 and 48.
            std::uint64_t rec = read_u64_at(zip, eocd - 20 + 8);
            dir_size = read_u64_at(zip, rec + 40);
            dir_off = read_u64_at(zip, rec + 48);
        }
        auto entries = parse_central_directory(std::string_view(zip).substr(dir_off, dir_size));
        ASSERT_EQ(entries.size(), 3u);
        // The byte FF is never valid in UTF-8, so the parsed name carries U+FFFD (EF BF BD) in its
        // place.
        EXPECT_EQ(entries[2].name, "n\xEF\xBF\xBDme");
        EXPECT_EQ(entries[1].method, 8);
        EXPECT_EQ(entries[1].uncompressed_size, big.size());
        sort_by_offset(entries);
        std::string_view all(zip);
        // Extraction takes a slice that begins at the entry's own local header. Sorting by offset
        // makes the next entry's header the end of this slice.
        EXPECT_EQ(extract_client_entry(entries[0], all.substr(0, entries[1].local_header_offset)), "{\"a\":1}");
        EXPECT_EQ(extract_client_entry(entries[1], all.substr(entries[1].local_header_offset, dir_off)), big);
    }
}

TEST(ClientJar, EntryFailuresNameTheEntry) {
    std::string zip = zip_writer::make_zip({{"a.txt", "hello", false, true},
                                            {"b.txt", "hello"},
                                            {"c.txt", "hello", false, false, 12},
                                            {"d.txt", std::string(5000, 'z'), true}});
    std::size_t eocd = zip.size() - 22;
    // No length is given, so the end record follows the directory in this view. Parsing has to
    // stop there by itself and still return four entries.
    auto entries = parse_central_directory(std::string_view(zip).substr(read_u32_at(zip, eocd + 16)));
    ASSERT_EQ(entries.size(), 4u);
    std::string_view all(zip);
    auto at = [&](int i) { return all.substr(entries[i].local_header_offset); };
    EXPECT_EQ(failure_of([&] { extract_client_entry(entries[0], at(0)); }),
              "Niezgodna suma kontrolna pliku a.txt - pobieranie przerwane.");
    // A local header has 30 fixed bytes and the name b.txt takes 5, so a cut at 36 leaves at most
    // one of the five data bytes.
    EXPECT_EQ(failure_of([&] { extract_client_entry(entries[1], at(1).substr(0, 36)); }),
              "Niepełny wpis b.txt w pliku klienta.");
    // Starting one byte late hides the local header's signature, which is reported as damage and
    // not as missing data.
    EXPECT_EQ(failure_of([&] { extract_client_entry(entries[1], at(1).substr(1)); }),
              "Uszkodzony wpis b.txt w pliku klienta.");
    EXPECT_EQ(failure_of([&] { extract_client_entry(entries[2], at(2)); }), "Nieobsługiwana kompresja (12) wpisu c.txt.");
    // More output than the directory promises stops at the promised size.
    auto shrunk = entries[3];
    // Only the first 100 of the 5000 bytes are kept, and their checksum differs from the stored
    // one. The failure is therefore a checksum mismatch.
    shrunk.uncompressed_size = 100;
    EXPECT_EQ(failure_of([&] { extract_client_entry(shrunk, at(3)); }),
              "Niezgodna suma kontrolna pliku d.txt - pobieranie przerwane.");
    // A cut deflate stream is a damaged entry, not a crash.
    auto cut = entries[3];
    cut.compressed_size = 5;
    EXPECT_EQ(failure_of([&] { extract_client_entry(cut, at(3)); }), "Uszkodzony wpis d.txt w pliku klienta.");
    EXPECT_EQ(failure_of([&] { read_u32_at("abc", 0); }), "Uszkodzony spis pliku klienta.");
    // Eight bytes read from offset 1 would need nine, so the bounds check has to count the offset
    // as well.
    EXPECT_EQ(failure_of([&] { read_u64_at("abcdefgh", 1); }), "Uszkodzony spis pliku klienta.");
}

TEST(ClientJar, DirectoryEdges) {
    std::string zip = zip_writer::make_zip({{"a.txt", "hello"}});
    std::size_t eocd = zip.size() - 22;
    std::string dir = zip.substr(read_u32_at(zip, eocd + 16), read_u32_at(zip, eocd + 12));
    // Bytes without a record signature end the list quietly. The junk is longer than the 46 fixed
    // bytes of a record, so its length alone cannot be what stops the parser.
    EXPECT_EQ(parse_central_directory(dir + "trailing junk that is not a record, long enough to be 46+ bytes!").size(), 1u);
    // A cut at 48 keeps the signature and the fixed 46 bytes but only two of the five name bytes.
    // A record that has begun must be complete, or parsing fails.
    EXPECT_EQ(failure_of([&] { parse_central_directory(dir.substr(0, 48)); }), "Uszkodzony spis.");
    EXPECT_TRUE(parse_central_directory("").empty());
}

TEST(PackVersion, ReadsEveryLayout) {
    test_support::TempDir tmp;
    struct Row {
        const char* json;
        const char* error;
        std::int64_t format;
        std::optional<std::int64_t> minor;
    };
    // A missing resource_minor reads as 0, while a plain number or "resource" leaves the minor
    // empty. 18446744073709551615 does not fit the signed 64-bit format and is refused, not
    // wrapped. An array has no fields, so it gets the missing-field message.
    const Row rows[] = {
        {R"({"pack_version":15})", nullptr, 15, std::nullopt},
        {R"({"pack_version":{"resource_major":64,"resource_minor":1}})", nullptr, 64, 1},
        {R"({"pack_version":{"resource_major":64}})", nullptr, 64, 0},
        {R"({"pack_version":{"resource":34,"data":40}})", nullptr, 34, std::nullopt},
        {R"({"pack_version":15.5})", "Nieznany układ pack_version w version.json tej wersji.", 0, {}},
        {R"({"pack_version":{"x":1}})", "Nieznany układ pack_version w version.json tej wersji.", 0, {}},
        {R"({"pack_version":18446744073709551615})", "Nieznany układ pack_version w version.json tej wersji.", 0, {}},
        {R"({"world_version":1})", "Brak pola pack_version w version.json tej wersji - wybierz nowszą wersję.", 0, {}},
        {R"([15])", "Brak pola pack_version w version.json tej wersji - wybierz nowszą wersję.", 0, {}},
    };
    for (const auto& r : rows) {
        // The temporary stream closes at the end of this statement, so the reader sees the
        // complete file.
        std::ofstream(tmp / "version.json", std::ios::trunc) << r.json;
        if (r.error) {
            EXPECT_EQ(failure_of([&] { read_pack_version(tmp / "version.json"); }), r.error) << r.json;
        } else {
            auto pv = read_pack_version(tmp / "version.json");
            EXPECT_EQ(pv.format, r.format) << r.json;
            EXPECT_EQ(pv.minor, r.minor) << r.json;
        }
    }
    EXPECT_EQ(failure_of([&] { read_pack_version(tmp / "missing.json"); }),
              "Ta wersja Minecrafta nie zawiera informacji o formacie paczki (version.json) - wybierz nowszą wersję.");
}

TEST(CachedVersionRecord, RoundTripsAndRequiresBothKeys) {
    CachedVersion rec;
    rec.item_definitions = true;
    rec.files["version.json"] = {4294967295u, 12};
    // The quote and backslash in this key have to be escaped in the text, or parsing it back would
    // fail.
    rec.files["a\"b\\c"] = {0, 0};
    EXPECT_EQ(Json::parse(cached_version_text(rec)), cached_version_json(rec));
    auto back = parse_cached_version(cached_version_text(rec));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->item_definitions);
    EXPECT_EQ(back->files, rec.files);
    EXPECT_TRUE(parse_cached_version(R"([false, {"a": [1, 2]}])"));
    EXPECT_FALSE(parse_cached_version(R"({"files": {}})"));
    EXPECT_FALSE(parse_cached_version("not json"));
}

}  // namespace
