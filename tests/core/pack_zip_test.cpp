// The ZIP export's parallel path and its archive writer, read back by libzip, unzip and the import.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/failure.hpp"
#include "resourcepack/common.hpp"
#include "resourcepack/pack_folder.hpp"
#include "resourcepack/pack_zip.hpp"
#include "resourcepack/zip_out.hpp"
#include "test_support/files.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"
#include "test_support/time_scale.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

std::string read_all(const fs::path& p) { return test_support::read_file(p); }
void write_all(const fs::path& p, const std::string& data) { test_support::write_file(p, data); }

// Limits small enough that a pack of a few hundred small files has many windows in flight and
// files of a few KiB are deflated as they are written.
const gx::rp::ZipExportLimits kTiny{4096, 16 * 1024, 5, 3};

// One archive entry as libzip reports it: the unpacked bytes, the compression method, the Unix
// mode and the modification time. The tests compare these with the source folder.
struct Entry {
    std::string data;
    int method;
    unsigned mode;
    std::time_t mtime;
};

// Every entry of an archive through libzip, its data read whole (libzip checks CRC and sizes).
std::map<std::string, Entry> read_back(const fs::path& zip_path, std::vector<std::string>* order = nullptr) {
    int err = 0;
    // ZIP_CHECKCONS makes the open itself fail when the central directory and the local headers
    // disagree, so a broken archive stops here and not at a later comparison.
    zip_t* za = zip_open(zip_path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    EXPECT_NE(za, nullptr) << "libzip error " << err;
    std::map<std::string, Entry> out;
    // An archive that would not open gives an empty map, so a caller's checks on sizes or names
    // fail too and nothing is read through a null handle.
    if (!za) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        zip_uint8_t os = 0;
        zip_uint32_t attr = 0;
        zip_file_get_external_attributes(za, static_cast<zip_uint64_t>(i), 0, &os, &attr);
        std::string data(st.size, '\0');
        zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        EXPECT_NE(f, nullptr) << st.name;
        if (f) {
            EXPECT_EQ(zip_fread(f, data.data(), data.size()), static_cast<zip_int64_t>(data.size())) << st.name;
            char extra;
            // Asking for one byte past the stated size has to give 0, the end of the data. More
            // data would give 1, and an error found on reaching the end, such as a wrong CRC,
            // gives -1.
            EXPECT_EQ(zip_fread(f, &extra, 1), 0) << st.name << ": " << zip_file_strerror(f);
            zip_fclose(f);
        }
        // The map sorts by name, so the archive's own order is kept apart here. A name stored
        // twice would appear twice in this list but once in the map.
        if (order) order->push_back(st.name);
        // The upper 16 bits of the external attributes hold the Unix mode, file type included; the
        // lower ones are dropped.
        out[st.name] = {data, st.comp_method, attr >> 16, st.mtime};
    }
    // Closes the archive without writing anything back.
    zip_discard(za);
    return out;
}

void expect_unzip_test_passes(const fs::path& zip_path) {
    // A second reader, independent of libzip, unpacks the archive in memory and checks the CRCs.
    // -t only tests and -q keeps the output short; a non-zero exit status fails the test.
    auto r = test_support::run_command({"unzip", "-tq", zip_path.string()}, {}, test_support::scaled(std::chrono::seconds(120)));
    EXPECT_TRUE(r.exited_ok()) << r.out << r.err;
}

// What a folder holds, as the archive should name it: folders with "/", files with their bytes.
std::map<std::string, std::string> tree_of(const fs::path& dir) {
    std::map<std::string, std::string> out;
    // The iterator does not yield `dir` itself, so no entry is expected for the pack's root.
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        std::string rel = fs::relative(e.path(), dir).string();
        if (e.is_directory()) {
            out[rel + "/"] = "";
        } else {
            out[rel] = read_all(e.path());
        }
    }
    return out;
}

std::string bytes_of(std::size_t n, std::mt19937& rng) {
    std::string s(n, '\0');
    // Bytes at multiples of 7 are random and the others run through 13 letters by position, so
    // index 1 is 'b' and index 13 is 'a'. The result shrinks under deflate but not to almost
    // nothing. The generator moves on with each call, so the order of calls decides the contents.
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i % 7 == 0 ? rng() : 'a' + i % 13);
    return s;
}

// Midnight on 1 January 1980 in local time, the earliest moment a ZIP date can hold. ZIP times
// carry no zone and libzip reads them as local, so the expected value has to go through mktime as
// well. tm_year counts from 1900, and tm_isdst = -1 leaves summer time to the library.
std::time_t dos_epoch() {
    std::tm tm{};
    tm.tm_year = 80, tm.tm_mday = 1, tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TEST(PackZipParallelExport, EveryPackReadsBackTheSameUnderAnyLimits) {
    struct Case {
        std::string what;
        std::function<void(const fs::path&)> make;
    };
    // A fixed seed gives the same packs on every run, so a failure can be repeated. The cases
    // share the generator, and adding one in the middle changes the contents of those after it.
    std::mt19937 rng(5);
    const std::vector<Case> cases = {
        {"empty files among others",
         [&](const fs::path& p) {
             write_all(p / "assets/a/empty.png", "");
             write_all(p / "assets/a/one.json", "{}");
             write_all(p / "assets/b/empty2.png", "");
             write_all(p / "zero", "");
         }},
        {"folders only",
         [](const fs::path& p) {
             fs::create_directories(p / "assets/minecraft/textures/block");
             fs::create_directories(p / "assets/other");
             fs::create_directories(p / "empty");
         }},
        {"many files, several windows in flight",
         [&](const fs::path& p) {
             // The 400 files fall into nine folders by i % 9, with sizes from 0 to 19,999 bytes,
             // so they lie on both sides of the small limits in kTiny.
             for (int i = 0; i < 400; ++i) {
                 write_all(p / "assets/m/textures" / std::to_string(i % 9) / ("t" + std::to_string(i) + ".png"),
                           bytes_of(rng() % 20000, rng));
             }
         }},
        {"files larger than the window, deflated as written",
         [&](const fs::path& p) {
             write_all(p / "assets/s/small.json", "{\"a\":1}");
             write_all(p / "assets/s/big.ogg", bytes_of(300000, rng));
             write_all(p / "assets/s/after.json", bytes_of(3000, rng));
             write_all(p / "assets/s/huge.ogg", bytes_of(1500000, rng));
         }},
        {"names past ASCII",
         [](const fs::path& p) {
             write_all(p / "assets/żółw/źdźbło.json", "{\"ż\":1}");
             write_all(p / "pack.mcmeta", "{}");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        fs::path pack = t / "pack";
        fs::create_directories(pack);
        c.make(pack);
        std::string sha = gx::rp::export_pack_zip(pack, t / "default.zip");
        // Whatever the window and the threads, the archive is the same, and its SHA-1 is that of the file.
        EXPECT_EQ(gx::rp::export_pack_zip(pack, t / "tiny.zip", kTiny), sha);
        // Limits of 1 throughout are the narrowest setting tried here; the bytes still have to
        // match those of the default one.
        EXPECT_EQ(gx::rp::export_pack_zip(pack, t / "one.zip", {1, 1, 1, 1}), sha);
        // The hash returned by the export is checked against one computed separately from the
        // finished file.
        EXPECT_EQ(gx::rp::sha1_hex(read_all(t / "default.zip")), sha);
        EXPECT_EQ(read_all(t / "tiny.zip"), read_all(t / "default.zip"));
        EXPECT_EQ(read_all(t / "one.zip"), read_all(t / "default.zip"));

        std::vector<std::string> order;
        auto entries = read_back(t / "tiny.zip", &order);
        auto tree = tree_of(pack);
        // Equal counts here and the lookup of each name below together prove that the two sets of
        // names are the same, with nothing missing and nothing extra.
        ASSERT_EQ(entries.size(), tree.size());
        for (const auto& [name, data] : tree) {
            ASSERT_TRUE(entries.count(name)) << name;
            const Entry& e = entries[name];
            bool folder = name.back() == '/';
            EXPECT_EQ(e.data, data) << name;
            // Folders are stored and files are deflated, even an empty file.
            EXPECT_EQ(e.method, folder ? ZIP_CM_STORE : ZIP_CM_DEFLATE) << name;
            // The octal values include the file type: 040000 marks a folder with mode 755 and
            // 0100000 a regular file with mode 644. They are expected whatever the modes on disk
            // are.
            EXPECT_EQ(e.mode, folder ? 040755u : 0100644u) << name;
            // The time is fixed and not taken from the files, which are freshly written here. A
            // real time in the headers would make the hash depend on when the pack was saved.
            EXPECT_EQ(e.mtime, dos_epoch()) << name;
        }
        // Each folder's entry comes before its content.
        for (std::size_t i = 0; i < order.size(); ++i) {
            // The search starts one character before the last, so that a folder's own closing
            // slash is not taken for its parent's. For "assets/a/" it starts at index 7 and finds
            // the slash at 6, so the parent is "assets/". A name at the top, such as "zero", has
            // no parent and is skipped.
            auto slash = order[i].find_last_of('/', order[i].size() - 2);
            if (slash == std::string::npos) continue;
            std::string parent = order[i].substr(0, slash + 1);
            auto at = std::find(order.begin(), order.end(), parent);
            // A parent that is missing altogether fails here too: find gives the end, whose index
            // is larger than any i.
            EXPECT_LT(at - order.begin(), static_cast<std::ptrdiff_t>(i)) << order[i];
        }
        expect_unzip_test_passes(t / "tiny.zip");

        // What has assets/ comes back through the import unchanged.
        bool assets = std::any_of(tree.begin(), tree.end(), [](const auto& e) {
            // A folder under assets/ is not enough, so the pack made only of folders skips the
            // import below.
            return e.first.compare(0, 7, "assets/") == 0 && e.first.back() != '/';
        });
        if (!assets) continue;
        gx::rp::import_zip_pack(t / "tiny.zip", t / "imported");
        for (const auto& [name, data] : tree) {
            // Only files under assets/ are compared after the import; entries such as "zero" or
            // "pack.mcmeta" are left out of this check.
            if (name.back() == '/' || name.compare(0, 7, "assets/") != 0) continue;
            EXPECT_EQ(read_all(t / "imported" / name), data) << name;
        }
    }
}

TEST(PackZipParallelExport, AFileThatFailsToReadLeavesTheOldArchive) {
    for (const auto& limits : {gx::rp::ZipExportLimits{}, kTiny}) {
        TempDir t;
        fs::path pack = t / "pack";
        std::mt19937 rng(9);
        // Sizes run from 3,000 to 7,999 bytes, on both sides of the 4,096 in kTiny, so small and
        // streamed files are mixed.
        for (int i = 0; i < 200; ++i) write_all(pack / "a" / ("f" + std::to_string(i)), bytes_of(3000 + rng() % 5000, rng));
        fs::path out = t / "out.zip";
        write_all(out, "the old archive");
        ::chmod(out.c_str(), 0600);
        // Replaced, the output keeps its mode.
        gx::rp::export_pack_zip(pack, out, limits);
        EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        // Taken before the unreadable file is added. Both refusals below have to leave exactly
        // these bytes.
        const std::string good = read_all(out);

        // Reading this one fails after the archive has had many entries written: it is gone
        // after the listing. A link to what cannot be read (the memory of the reading process at
        // offset 0, never mapped) is not read at all.
        write_all(pack / "z-unreadable", "listed");
        // Runs one export that must fail, then checks three things: the failure's text, that the
        // old archive is unchanged byte for byte, and that nothing else was left beside it.
        // `after_listing` is called by the export between listing the pack and reading it.
        auto expect_refused = [&](const std::function<void()>& after_listing, const std::string& text) {
            try {
                gx::rp::export_pack_zip(pack, out, limits, after_listing);
                ADD_FAILURE() << "no failure";
            } catch (const gx::Failure& e) {
                EXPECT_EQ(e.what(), text);
            }
            EXPECT_EQ(read_all(out), good);
            std::vector<std::string> left;
            // Directory order is not specified, so the names are sorted before the comparison. A
            // partly written archive under a temporary name would show up as a third one.
            for (auto& e : fs::directory_iterator(t.path())) left.push_back(e.path().filename().string());
            std::sort(left.begin(), left.end());
            EXPECT_EQ(left, (std::vector<std::string>{"out.zip", "pack"}));
        };
        // The file is listed and then removed, so opening it later fails with the system's text.
        // Its removal also frees the name for the link made next.
        expect_refused([&] { fs::remove(pack / "z-unreadable"); }, "No such file or directory");
        fs::create_symlink("/proc/self/mem", pack / "z-unreadable");
        // The empty braces pass an empty function, so nothing happens after the listing. The
        // expected text is the one for links, which shows that the link was refused as such and
        // not followed to a read error.
        expect_refused({}, gx::rp::link_in_pack_text("z-unreadable"));
        fs::remove(pack / "z-unreadable");
    }
}

// Every entry name of an archive with its data.
std::map<std::string, std::string> contents_of(const fs::path& zip_path) {
    std::map<std::string, std::string> out;
    for (auto& [name, e] : read_back(zip_path)) out[name] = e.data;
    return out;
}

// The pack is the folder the export opened: what changes in its place after the listing gives
// that pack whole, or a refusal, never a mix.
TEST(PackZipExport, ALinkSwitchedAfterTheListingGivesOnePackOrARefusal) {
    TempDir t;
    const fs::path packs = t / "packs", a = packs / "packA", b = packs / "packB", outside = t / "outside";
    // The three trees use the same file names with different contents, so a byte taken from the
    // wrong one is visible. Pack B also has 100 files that A lacks, numbers 1500 to 1599, so a
    // listing of B would differ in names as well.
    for (int i = 0; i < 1600; ++i) {
        const std::string file = "assets/m/textures/" + std::to_string(i % 7) + "/t" + std::to_string(i) + ".png";
        if (i < 1500) write_all(a / file, "A" + std::to_string(i));
        write_all(b / file, "B" + std::to_string(i));
        write_all(outside / file, "outside");
    }
    write_all(a / "pack.mcmeta", "{\"pack\":\"A\"}");
    write_all(b / "pack.mcmeta", "{\"pack\":\"B\"}");
    write_all(outside / "pack.mcmeta", "outside");
    gx::rp::export_pack_zip(a, t / "a.zip");
    const auto only_a = contents_of(t / "a.zip");
    // The sum is 1,511: 1,500 textures and pack.mcmeta, then assets/, assets/m/ and
    // assets/m/textures/, then the folders 0 to 6 that come from i % 7.
    ASSERT_EQ(only_a.size(), 1501u + 3 + 7);  // the files, assets/m/textures/ and its seven folders

    // Renamed over the old link in one step, as a person or a script would switch it.
    auto point = [&](const fs::path& link, const fs::path& to) {
        // A link cannot be created over an existing one, so the new link is made under another
        // name and renamed. Renaming acts on the link itself and not on its target, and `link` is
        // never absent in between.
        fs::path fresh = link.string() + ".new";
        fs::create_directory_symlink(to, fresh);
        fs::rename(fresh, link);
    };
    struct Case {
        std::string what;
        std::function<void()> after_listing;
        std::string refusal;  // empty: pack A whole
    };
    // The export is given this link and not the folder, so the first two cases can change where
    // the path leads after the folder has been opened.
    const fs::path link = packs / "link";
    const std::vector<Case> cases = {
        {"the pack's link pointed at another pack", [&] { point(link, b); }, ""},
        {"the pack's link removed", [&] { fs::remove(link); }, ""},
        {"a folder inside made a link out",
         [&] {
             // The real folder is moved out of the pack and a link takes its place. The link's
             // target holds files with the same names, so an export that followed paths again
             // would succeed with the text "outside" in it.
             fs::rename(a / "assets/m/textures/3", t / "aside");
             fs::create_directory_symlink(outside / "assets/m/textures/3", a / "assets/m/textures/3");
         },
         gx::rp::link_in_pack_text("assets/m/textures/3")},
        {"a file inside made a link out",
         [&] {
             fs::rename(a / "pack.mcmeta", t / "aside");
             fs::create_symlink(outside / "pack.mcmeta", a / "pack.mcmeta");
         },
         gx::rp::link_in_pack_text("pack.mcmeta")},
    };
    for (const auto& limits : {gx::rp::ZipExportLimits{}, kTiny}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // symlink_status looks at the link itself, so a link that leads nowhere is still
            // found. Earlier cases leave it pointing at pack B or already removed, and the next
            // line needs the name free.
            if (fs::exists(fs::symlink_status(link))) fs::remove(link);
            fs::create_directory_symlink(a, link);
            write_all(t / "out.zip", "the old archive");
            try {
                std::string sha = gx::rp::export_pack_zip(link, t / "out.zip", limits, c.after_listing);
                // Reaching this line is right only for the rows that expect no refusal.
                EXPECT_EQ(c.refusal, "") << "exported";
                // The hash has to equal that of a plain export of pack A, although this one came
                // through a link and may use other limits.
                EXPECT_EQ(sha, gx::rp::sha1_hex(read_all(t / "a.zip")));
                EXPECT_EQ(contents_of(t / "out.zip"), only_a);
            } catch (const gx::Failure& e) {
                EXPECT_EQ(e.what(), c.refusal);
                EXPECT_EQ(read_all(t / "out.zip"), "the old archive");
            }
            // Pack A put back as it was.
            if (fs::exists(t / "aside")) {
                // The place to restore is chosen by the word "folder" in the case's text, so
                // rewording `what` can send the content back to the wrong path. The first two
                // cases make no "aside" and do not get here.
                fs::path back = c.what.find("folder") != std::string::npos ? a / "assets/m/textures/3" : a / "pack.mcmeta";
                // This deletes the link and not what it points to. It has to go first, because a
                // folder cannot be renamed over a link.
                fs::remove(back);
                fs::rename(t / "aside", back);
            }
        }
    }
}

TEST(PackZipParallelExport, APipeInThePackIsNotWaitedOn) {
    TempDir t;
    fs::path pack = t / "pack";
    write_all(pack / "pack.mcmeta", "{}");
    // Opening a named pipe for reading normally blocks until someone opens it for writing, and
    // nobody does here.
    ASSERT_EQ(::mkfifo((pack / "pipe").c_str(), 0644), 0);
    // Through the command in its own process, so that a wait on the pipe ends at the time limit.
    auto r = test_support::run_command(
        {"/usr/bin/env", "XDG_DATA_HOME=" + t.path().string(), GANTRIX_INVOKE_PATH, "rp_export_zip",
         "{\"packDir\":\"" + pack.string() + "\",\"outputPath\":\"" + (t / "a.zip").string() + "\"}"},
        {}, test_support::scaled(std::chrono::seconds(60)));
    ASSERT_TRUE(r.exited_ok()) << r.err;
    auto entries = read_back(t / "a.zip");
    // The command succeeds and leaves the pipe out; a pipe is not a reason to refuse the pack.
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries.count("pack.mcmeta"));
}

// Reads `width` bytes from `at` as a little-endian number, starting with the last and most
// significant one: the bytes 34 12 with width 2 give 0x1234. Widths up to 4 fit the result. at()
// throws on a position past the end, so a damaged archive ends the test and not in a stray read.
std::uint32_t le(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
    return v;
}

struct NameFlags {
    std::uint16_t local = 0, central = 0;  // the general-purpose flags of each header
};

// Each entry's flags in its local and its central header, by name, read off the archive's bytes.
std::map<std::string, NameFlags> header_flags(const std::string& zip) {
    std::map<std::string, NameFlags> out;
    // The end record is 22 bytes long when it has no comment, so it is found by counting back from
    // the end. The signature check on the next line confirms that.
    const std::size_t end = zip.size() - 22;  // the end record, with no comment
    EXPECT_EQ(le(zip, end, 4), 0x06054b50u);
    // From the end record come the start of the central directory and, below, the number of
    // entries. Both are the plain fields, so this reader suits small archives that do not need
    // ZIP64.
    std::size_t at = le(zip, end + 16, 4);
    for (std::uint32_t i = 0, count = le(zip, end + 10, 2); i < count; ++i) {
        EXPECT_EQ(le(zip, at, 4), 0x02014b50u) << "central header " << i;
        const std::size_t name_size = le(zip, at + 28, 2);
        const std::string name = zip.substr(at + 46, name_size);
        const std::size_t local = le(zip, at + 42, 4);
        EXPECT_EQ(le(zip, local, 4), 0x04034b50u) << name;
        // The name in the local header has to be the same bytes as in the central one, since
        // readers may use either.
        EXPECT_EQ(zip.substr(local + 30, le(zip, local + 26, 2)), name);
        out[name] = {static_cast<std::uint16_t>(le(zip, local + 6, 2)), static_cast<std::uint16_t>(le(zip, at + 8, 2))};
        // The next central header follows the 46 fixed bytes, the name, the extra field and the
        // comment. Leaving out one of these lengths would put the next signature check in the
        // wrong place.
        at += 46 + name_size + le(zip, at + 30, 2) + le(zip, at + 32, 2);
    }
    return out;
}

// Bit 11 of the flags says the name is UTF-8; a name with no byte past ASCII goes without it.
TEST(PackZipParallelExport, NamesPastAsciiCarryTheUtf8FlagInBothHeaders) {
    struct Row {
        std::string name;
        bool utf8;
    };
    std::mt19937 rng(11);
    const std::vector<Row> rows = {
        {"pack.mcmeta", false},
        {"assets/", false},
        {"assets/ząb.png", true},
        {"assets/del\x7f.txt", false},  // the last ASCII byte
        {"assets/żółw/", true},
        {"assets/żółw/a.png", true},
        {"assets/dźwięk.ogg", true},  // past kTiny's whole-file size: its header is mended after the data
    };
    TempDir t;
    const fs::path pack = t / "pack";
    for (const Row& row : rows) {
        // A name ending in a slash makes a folder. The other rows make a file that holds its own
        // name, apart from the one that needs 20,000 bytes to exceed the small limit.
        if (row.name.back() == '/') fs::create_directories(pack / row.name);
        else write_all(pack / row.name, row.name == "assets/dźwięk.ogg" ? bytes_of(20000, rng) : row.name);
    }
    for (const auto& limits : {gx::rp::ZipExportLimits{}, kTiny}) {
        gx::rp::export_pack_zip(pack, t / "out.zip", limits);
        const auto flags = header_flags(read_all(t / "out.zip"));
        // The rows have to list the folders too, as the archive has an entry for each of them.
        EXPECT_EQ(flags.size(), rows.size());
        for (const Row& row : rows) {
            ASSERT_TRUE(flags.count(row.name)) << row.name;
            EXPECT_EQ((flags.at(row.name).local & 0x0800) != 0, row.utf8) << "local header of " << row.name;
            EXPECT_EQ((flags.at(row.name).central & 0x0800) != 0, row.utf8) << "central header of " << row.name;
        }
    }
}

// ---------------------------------------------------------------- the archive writer

std::string deflate_raw(const std::string& data) {
    // Gives the form that add_deflated expects. The caller passes the CRC and the size of the
    // unpacked data beside it, as neither can be read from the result.
    gx::rp::Deflater d;
    return d.whole(data);
}
std::uint32_t crc_of(const std::string& data) {
    return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
}

// Streams `data` into the writer in pieces of `step` bytes.
std::function<std::size_t(char*, std::size_t)> reader_of(const std::string& data, std::size_t step) {
    // The position sits behind a shared pointer because std::function may be copied, and the
    // copies have to go on from the same place. The data is captured by value, so a temporary
    // string may be passed in.
    auto at = std::make_shared<std::size_t>(0);
    return [=](char* p, std::size_t n) {
        // The least of the room offered, the step and what is left. Ten bytes with a step of 4
        // come as 4, 4 and 2, and then 0 marks the end.
        std::size_t k = std::min({n, step, data.size() - *at});
        std::copy_n(data.data() + *at, k, p);
        *at += k;
        return k;
    };
}

TEST(ZipOut, MoreEntriesThanThePlainEndRecordCounts) {
    TempDir t;
    const fs::path path = t / "many.zip";
    // More than 65,535, the largest count that the 16-bit field of the plain end record can hold.
    const int count = 70000;
    const std::string body = "{\"n\":1}";
    const std::string deflated = deflate_raw(body);
    std::string sha;
    {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        gx::rp::ZipOut out(fd);
        for (int i = 0; i < count; ++i) {
            // Every thousandth entry is the folder for the files that follow it: 1000 gives "d1/"
            // and 1001 gives "d1/1001". The folder therefore comes before its content.
            if (i % 1000 == 0) {
                out.add_folder("d" + std::to_string(i / 1000) + "/");
            } else {
                out.add_deflated("d" + std::to_string(i / 1000) + "/" + std::to_string(i), crc_of(body), body.size(), deflated);
            }
        }
        sha = out.finish();
        ::close(fd);
    }
    EXPECT_EQ(sha, gx::rp::sha1_hex(read_all(path)));
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    ASSERT_NE(za, nullptr) << err;
    EXPECT_EQ(zip_get_num_entries(za, 0), count);
    // The indexes lie on both sides of a folder change, 999 and 1000, and of the 16-bit limit,
    // 65535 and 65536, with the first file and the last entry added.
    for (int i : {1, 999, 1000, 65535, 65536, count - 1}) {
        std::string want = "d" + std::to_string(i / 1000) + "/" + (i % 1000 ? std::to_string(i) : "");
        EXPECT_EQ(zip_get_name(za, static_cast<zip_uint64_t>(i), 0), want);
    }
    // Reading the last entry shows that its offset is right too, and not only its name. The buffer
    // is larger than the 7-byte body, so extra data would raise the count.
    zip_file_t* f = zip_fopen_index(za, count - 1, 0);
    ASSERT_NE(f, nullptr);
    char buf[32];
    EXPECT_EQ(zip_fread(f, buf, sizeof buf), static_cast<zip_int64_t>(body.size()));
    EXPECT_EQ(std::string(buf, body.size()), body);
    zip_fclose(f);
    zip_discard(za);
    expect_unzip_test_passes(path);
}

TEST(ZipOut, EntriesPastFourGibibytes) {
    // The archive starts 4 GiB into a sparse file, so that every offset needs the ZIP64 forms.
    TempDir t;
    const fs::path path = t / "far.zip";
    // This is 4,294,967,396, past the 4,294,967,295 that a 32-bit offset can hold, so even the
    // first entry is out of its reach.
    const std::uint64_t start = (4ull << 30) + 100;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::lseek(fd, static_cast<off_t>(start), SEEK_SET), static_cast<off_t>(start));
    std::mt19937 rng(3);
    const std::string a = bytes_of(5000, rng), b = bytes_of(3u << 20, rng);
    {
        // The writer is told where the file position stands, so that the offsets it records count
        // from the start of the file and not from the first entry.
        gx::rp::ZipOut out(fd, start);
        out.add_folder("assets/");
        out.add_deflated("assets/a.json", crc_of(a), a.size(), deflate_raw(a));
        out.add_streamed("assets/b.ogg", reader_of(b, 70000));
        // No data still has a deflated form of its own, so the stored size is above 0 while the
        // unpacked size is 0.
        out.add_deflated("assets/empty", crc_of(""), 0, deflate_raw(""));
        out.finish();
    }
    ::close(fd);
    std::vector<std::string> order;
    auto entries = read_back(path, &order);
    EXPECT_EQ(order, (std::vector<std::string>{"assets/", "assets/a.json", "assets/b.ogg", "assets/empty"}));
    EXPECT_EQ(entries["assets/a.json"].data, a);
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of data.
    EXPECT_TRUE(entries["assets/b.ogg"].data == b);
    EXPECT_EQ(entries["assets/empty"].data, "");
    expect_unzip_test_passes(path);
}

TEST(ZipOut, StreamedEntriesAreHashedAfterTheirHeaderIsMended) {
    TempDir t;
    std::mt19937 rng(4);
    const std::string big = bytes_of(5u << 20, rng);
    const fs::path path = t / "s.zip";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    std::string sha;
    {
        gx::rp::ZipOut out(fd);
        // A small entry goes first so that the streamed ones do not start at offset 0; their
        // headers then have to be corrected at the right place in the file.
        out.add_deflated("first", crc_of("1"), 1, deflate_raw("1"));
        out.add_streamed("big", reader_of(big, 1 << 20));
        // Here the reader returns 0 on its first call, so the entry has a header and no content.
        out.add_streamed("nothing", reader_of("", 1));
        out.add_folder("last/");
        sha = out.finish();
    }
    ::close(fd);
    // The streamed header changes after its data is written, so a hash taken over the bytes in the
    // order they were first written would not match the file.
    EXPECT_EQ(sha, gx::rp::sha1_hex(read_all(path)));
    auto entries = read_back(path);
    EXPECT_TRUE(entries["big"].data == big);
    EXPECT_EQ(entries["nothing"].data, "");
    expect_unzip_test_passes(path);
}

}  // namespace
