// The structure library and block list commands, run through the real router.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/command_set.hpp"
#include "core/json.hpp"
#include "test_support/files.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::RunResult;

// A fresh temporary folder stands in for the user's data root. Each command runs as a new process,
// so one call can pass something to the next only through files under `dir`, and a second Home in
// the same test shares nothing with the first.
struct Home {
    test_support::TempDir dir;
    // Home only computes this path and never creates the folder. Tests can therefore assert that
    // it is absent to show that a command stopped before touching the disk.
    fs::path data() const { return dir / "com.velmor.gantrix"; }
    fs::path lib() const { return data() / "structures"; }
    RunResult invoke(const std::string& command, const std::string& args = "{}") const {
        // `env` sets XDG_DATA_HOME for the child alone. The test process keeps its own
        // environment, so two Homes can be used side by side.
        return test_support::run_command(
            {"/usr/bin/env", "XDG_DATA_HOME=" + dir.path().string(), GANTRIX_INVOKE_PATH, command, args});
    }
    // The answer of a command that must succeed.
    std::string ok(const std::string& command, const std::string& args = "{}") const {
        auto r = invoke(command, args);
        // EXPECT, because gtest's ASSERT macros need a function returning void. After a failure
        // the caller still gets the output, and its own comparison usually fails as well.
        EXPECT_TRUE(r.exited_ok()) << command << " " << args << ": " << r.err;
        return r.out;
    }
    // The error text of a command that must fail.
    std::string error(const std::string& command, const std::string& args) const {
        auto r = invoke(command, args);
        // Exactly 1 is required, not just any non-zero code. On a mismatch the message shows
        // standard output, where the answer of a command that wrongly succeeded would be.
        EXPECT_EQ(test_support::exit_code(r.status), 1) << command << " " << args << ": " << r.out;
        return r.err;
    }
};

// Adds quotes without escaping anything. That is enough for base64, whose alphabet has neither a
// quote nor a backslash.
std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

void set_mtime(const fs::path& p, long seconds) {
    timespec times[2] = {{seconds, 0}, {seconds, 500000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0) << p;
}

// Returns the names in raw readdir order, with "." and ".." among them. Sorting them would defeat
// the purpose, since the caller needs the folder's own order for entries with equal times.
std::vector<std::string> listing_order(const fs::path& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    return names;
}

// Names starting with a dot are included, so a hidden temporary file would show up in the
// comparison. The sort is needed because directory_iterator gives no fixed order.
std::vector<std::string> leftovers(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StructureLibrary, NameRulesComeBeforeTheFolderIsTouched) {
    struct Row {
        std::string name;
        std::string error;
    };
    // The rows also fix which error wins. ".." and "" lack a valid ending too, yet they get the
    // name error, so the characters are judged before the ending. "Dom.SCHEM" passes the name
    // check and fails on the ending, which is case-sensitive.
    const Row rows[] = {
        {"Dom.SCHEM", "Budowla musi mieć rozszerzenie .schem albo .nbt."},
        {"dom.schematic", "Budowla musi mieć rozszerzenie .schem albo .nbt."},
        {"dom", "Budowla musi mieć rozszerzenie .schem albo .nbt."},
        {"my house.schem", "Nieprawidłowa nazwa: 'my house.schem'"},
        {"a/b.nbt", "Nieprawidłowa nazwa: 'a/b.nbt'"},
        {"..", "Nieprawidłowa nazwa: '..'"},
        {"", "Nieprawidłowa nazwa: ''"},
        {" a.nbt", "Nieprawidłowa nazwa: ' a.nbt'"},
        {"dóm.nbt", "Nieprawidłowa nazwa: 'dóm.nbt'"},
    };
    Home home;
    for (const auto& row : rows) {
        // dump() adds the quotes and any escapes, so the name can be pasted into the argument text
        // as a JSON value.
        const std::string name = gx::Json(row.name).dump();
        EXPECT_EQ(home.error("st_read", R"({"name":)" + name + "}"), row.error + "\n");
        // "AA==" is valid base64 for one zero byte, so the error can come only from the name.
        EXPECT_EQ(home.error("st_write", R"({"name":)" + name + R"(,"dataBase64":"AA=="})"), row.error + "\n");
        EXPECT_EQ(home.error("st_delete", R"({"name":)" + name + "}"), row.error + "\n");
    }
    // Checked after 27 refused commands, nine names through three commands each. It must stay
    // ahead of the writes below, which create the folder.
    EXPECT_FALSE(fs::exists(home.data())) << "a rejected name created the data folder";

    // The ending alone is a name; a.schem is one too.
    EXPECT_EQ(home.ok("st_write", R"({"name":".nbt","dataBase64":"AQID"})"), "null\n");
    // Empty data is valid: it makes a file of zero bytes, which reads back as an empty text rather
    // than an error.
    EXPECT_EQ(home.ok("st_write", R"({"name":"a.schem","dataBase64":""})"), "null\n");
    EXPECT_EQ(home.ok("st_read", R"({"name":".nbt"})"), "\"AQID\"\n");
    EXPECT_EQ(home.ok("st_read", R"({"name":"a.schem"})"), "\"\"\n");
    EXPECT_EQ(fs::file_size(home.lib() / "a.schem"), 0u);
}

TEST(StructureLibrary, WriteReadDeleteAndTheirSystemErrors) {
    Home home;
    std::string bytes;
    // Every byte value occurs once, including NUL and newline, so a text-mode or NUL-terminated
    // copy would be noticed. The length 256 is 85 * 3 + 1, so the encoded text also ends in "=="
    // padding.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    // Base64 of bytes 0..255, made independently of the program's codec.
    auto b64 = test_support::run_command({"/usr/bin/base64", "-w0"}, bytes);
    ASSERT_TRUE(b64.exited_ok());
    // The tool's output goes into the JSON as it is. `-w0` turns off line wrapping and the final
    // newline, either of which would be a raw line break inside a JSON string.
    EXPECT_EQ(home.ok("st_write", R"({"name":"all.nbt","dataBase64":")" + b64.out + "\"}"), "null\n");
    EXPECT_EQ(test_support::read_file(home.lib() / "all.nbt"), bytes);
    EXPECT_EQ(home.ok("st_read", R"({"name":"all.nbt"})"), in_quotes(b64.out) + "\n");

    // Overwriting replaces the whole content and leaves no temporary file.
    EXPECT_EQ(home.ok("st_write", R"({"name":"all.nbt","dataBase64":"aGk="})"), "null\n");
    // Two bytes replace 256. Writing over the old file without cutting it would leave 254 old
    // bytes behind "hi".
    EXPECT_EQ(test_support::read_file(home.lib() / "all.nbt"), "hi");
    EXPECT_EQ(leftovers(home.lib()), std::vector<std::string>{"all.nbt"});

    EXPECT_EQ(home.error("st_read", R"({"name":"none.nbt"})"), "No such file or directory\n");
    EXPECT_EQ(home.error("st_delete", R"({"name":"none.nbt"})"), "No such file or directory\n");
    // A folder with a structure's name: listed, but neither read, replaced nor removed.
    fs::create_directory(home.lib() / "dir.nbt");
    EXPECT_EQ(home.error("st_read", R"({"name":"dir.nbt"})"), "Is a directory\n");
    EXPECT_EQ(home.error("st_write", R"({"name":"dir.nbt","dataBase64":"aGk="})"), "Is a directory\n");
    EXPECT_EQ(home.error("st_delete", R"({"name":"dir.nbt"})"), "Is a directory\n");
    EXPECT_TRUE(fs::is_directory(home.lib() / "dir.nbt"));

    EXPECT_EQ(home.ok("st_delete", R"({"name":"all.nbt"})"), "null\n");
    EXPECT_FALSE(fs::exists(home.lib() / "all.nbt"));
    // The refused write to dir.nbt must not leave a temporary file either; the folder is all that
    // remains.
    EXPECT_EQ(leftovers(home.lib()), std::vector<std::string>{"dir.nbt"});

    // A file where the structures folder belongs.
    Home blocked;
    // The file takes the exact path of the library folder, so listing can neither open nor create
    // it, and reading a name below it fails the same way.
    test_support::write_file(blocked.lib(), "x");
    EXPECT_EQ(blocked.error("st_list", "{}"), "Not a directory\n");
    EXPECT_EQ(blocked.error("st_read", R"({"name":"a.nbt"})"), "Not a directory\n");
}

TEST(StructureLibrary, StrictBase64LeavesTheOldFileAndNothingElse) {
    struct Row {
        std::string data;
        std::string error;
    };
    // Symbols are reported as byte values and offsets count from 0: in "aGk==" the extra "=" (61)
    // is at offset 3. In "aGl=" the last symbol "l" has the value 37, binary 100101, and its two
    // low bits belong to no byte, so they must be zero; "k" is 36, binary 100100, and passes. The
    // doubled backslash in "aGk=\\n" leaves a JSON escape, which the program receives as a real
    // newline.
    const Row rows[] = {
        {"aGk", "Invalid padding"},
        {"aGk==", "Invalid symbol 61, offset 3."},
        {"aGl=", "Invalid last symbol 108, offset 2."},
        {"aG k=", "Invalid symbol 32, offset 2."},
        {"aGk=\\n", "Invalid symbol 10, offset 4."},
        {"a-k=", "Invalid symbol 45, offset 1."},
        {"a", "Invalid input length: 1"},
    };
    Home home;
    // "b2xk" decodes to "old", the same content as the file outside. Each bad text is then tried
    // on an existing and a new file, in the library and by path.
    home.ok("st_write", R"({"name":"keep.schem","dataBase64":"b2xk"})");
    test_support::TempDir outside;
    test_support::write_file(outside / "keep.nbt", "old");
    for (const auto& row : rows) {
        EXPECT_EQ(home.error("st_write", R"({"name":"keep.schem","dataBase64":")" + row.data + "\"}"), row.error + "\n")
            << row.data;
        EXPECT_EQ(home.error("st_write", R"({"name":"new.schem","dataBase64":")" + row.data + "\"}"), row.error + "\n");
        EXPECT_EQ(home.error("st_write_path", R"({"path":")" + (outside / "keep.nbt").string() + R"(","dataBase64":")" +
                                                  row.data + "\"}"),
                  row.error + "\n");
        EXPECT_EQ(home.error("st_write_path", R"({"path":")" + (outside / "new.nbt").string() + R"(","dataBase64":")" +
                                                  row.data + "\"}"),
                  row.error + "\n");
    }
    EXPECT_EQ(test_support::read_file(home.lib() / "keep.schem"), "old");
    // After the refused writes there is no new.schem and no temporary file. The data must be
    // decoded before anything is created on disk.
    EXPECT_EQ(leftovers(home.lib()), std::vector<std::string>{"keep.schem"});
    EXPECT_EQ(test_support::read_file(outside / "keep.nbt"), "old");
    EXPECT_EQ(leftovers(outside.path()), std::vector<std::string>{"keep.nbt"});
}

TEST(StructureLibrary, ArgumentErrorsNameTheFirstKeyOfTheTable) {
    struct Row {
        std::string command, args, error;
    };
    auto missing = [](const std::string& key, const std::string& command) {
        return "invalid argument '" + key + "' of command '" + command + "': the key is missing";
    };
    // Rows with two problems fix the order of the checks. "bad name" without data reports the
    // missing key, so both arguments are fetched before the name is judged; "!" without a name is
    // never decoded. A null counts as a value of the wrong type, not as a missing key.
    const Row rows[] = {
        {"st_read", "{}", missing("name", "st_read")},
        {"st_delete", "{}", missing("name", "st_delete")},
        {"st_write", "{}", missing("name", "st_write")},
        {"st_write", R"({"name":"bad name"})", missing("dataBase64", "st_write")},
        {"st_write", R"({"dataBase64":"!"})", missing("name", "st_write")},
        {"st_read_path", "{}", missing("path", "st_read_path")},
        {"st_write_path", "{}", missing("path", "st_write_path")},
        {"st_write_path", R"({"path":"/nowhere/x.nbt"})", missing("dataBase64", "st_write_path")},
        {"st_block_list", "{}", missing("version", "st_block_list")},
        {"st_read", R"({"name":5})", "invalid argument 'name' of command 'st_read': expected a text, found 5"},
        {"st_write", R"({"name":"a.nbt","dataBase64":null})",
         "invalid argument 'dataBase64' of command 'st_write': expected a text, found null"},
    };
    Home home;
    for (const auto& row : rows) EXPECT_EQ(home.error(row.command, row.args), row.error + "\n") << row.args;
    EXPECT_FALSE(fs::exists(home.data()));
}

TEST(StructureLibrary, ListsStructuresNewestFirstFromTheFolderEntries) {
    Home home;
    EXPECT_EQ(home.ok("st_list"), "[]\n");  // a fresh installation
    // Listing creates the folder when it is absent, unlike the refused calls tested above.
    EXPECT_TRUE(fs::is_directory(home.lib()));

    const fs::path lib = home.lib();
    test_support::write_file(lib / "old.schem", "12345");
    test_support::write_file(lib / "new.nbt", "1");
    test_support::write_file(lib / "my house.schem", "123");
    test_support::write_file(lib / "same1.nbt", "");
    test_support::write_file(lib / "same2.nbt", "");
    test_support::write_file(lib / "same3.schem", "");
    test_support::write_file(lib / "before1970.nbt", "x");
    test_support::write_file(lib / "epoch.nbt", "x");
    test_support::write_file(lib / "notes.txt", "x");
    test_support::write_file(lib / "legacy.schematic", "x");
    test_support::write_file(lib / "upper.NBT", "x");
    // The byte 0xff is not valid UTF-8. The file is still listed, with U+FFFD (EF BF BD) in place
    // of that byte in the answer.
    test_support::write_file(lib / std::string("bad\xff.nbt"), "x");
    fs::create_directory(lib / "folder.nbt");
    // Times are set after all the files are written, because writing a file updates its
    // modification time.
    set_mtime(lib / "old.schem", 1'600'000'000);
    set_mtime(lib / "new.nbt", 1'700'000'000);
    set_mtime(lib / "my house.schem", 1'650'000'000);
    for (const char* n : {"same1.nbt", "same2.nbt", "same3.schem"}) set_mtime(lib / n, 1'680'000'000);
    set_mtime(lib / "before1970.nbt", -100);
    set_mtime(lib / "epoch.nbt", 0);
    set_mtime(lib / std::string("bad\xff.nbt"), 1'690'000'000);
    set_mtime(lib / "folder.nbt", 1'500'000'000);
    // The size of a folder depends on the file system, so the expected value is read instead of
    // written down.
    struct stat folder {};
    ASSERT_EQ(::stat((lib / "folder.nbt").c_str(), &folder), 0);

    // Builds the entry as text, so the comparison also covers the order of the keys and the
    // absence of spaces.
    auto entry = [](const std::string& name, std::uint64_t size, std::uint64_t modified) {
        return R"({"name":)" + gx::Json(name).dump() + R"(,"size":)" + std::to_string(size) + R"(,"modified":)" +
               std::to_string(modified) + "}";
    };
    // Entries of one second keep the order in which the folder lists them.
    std::string same;
    for (const auto& n : listing_order(lib)) {
        if (n.rfind("same", 0) == 0) same += entry(n, 0, 1'680'000'000) + ",";
    }
    // Sorted by falling time, with the three equal entries in the middle. notes.txt,
    // legacy.schematic and upper.NBT are left out for their endings, and before1970.nbt for its
    // negative time, while epoch.nbt at 0 is kept.
    const std::string expected = "[" + entry("new.nbt", 1, 1'700'000'000) + "," +
                                 entry("bad\xEF\xBF\xBD.nbt", 1, 1'690'000'000) + "," + same +
                                 entry("my house.schem", 3, 1'650'000'000) + "," + entry("old.schem", 5, 1'600'000'000) +
                                 "," + entry("folder.nbt", static_cast<std::uint64_t>(folder.st_size), 1'500'000'000) +
                                 "," + entry("epoch.nbt", 1, 0) + "]\n";
    EXPECT_EQ(home.ok("st_list"), expected);
    // Listed, but its name is refused by the commands that take a name.
    EXPECT_EQ(home.error("st_read", R"({"name":"my house.schem"})"), "Nieprawidłowa nazwa: 'my house.schem'\n");
    EXPECT_EQ(home.error("st_read", R"({"name":"folder.nbt"})"), "Is a directory\n");
}

// A sparse file of the given size (no data blocks are written).
void sparse_file(const fs::path& p, off_t size) {
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << p;
    // Growing an empty file this way leaves a hole that reads as zeros, so a gigabyte costs almost
    // no disk space or time.
    ASSERT_EQ(::ftruncate(fd, size), 0) << p;
    ::close(fd);
}

// Files over what the interface reads (256 MiB) are refused before they are read, by path and
// from the library.
TEST(StructureLibrary, FilesOverTheCapAreRefusedBeforeTheyAreRead) {
    Home home;
    test_support::TempDir out;
    const std::string too_large = "Plik jest za duży (ponad 256 MB).\n";
    const fs::path gib = out / "huge.schem";
    sparse_file(gib, off_t(1) << 30);
    EXPECT_EQ(home.error("st_read_path", R"({"path":")" + gib.string() + R"("})"), too_large);
    const fs::path over = out / "over.nbt";
    // One byte over the cap, 268435457, is the smallest size that must be refused, so this row
    // catches a limit that is off by one.
    sparse_file(over, (off_t(256) << 20) + 1);
    EXPECT_EQ(home.error("st_read_path", R"({"path":")" + over.string() + R"("})"), too_large);
    // Called for its side effect: it creates the library folder, which the open() in sparse_file
    // would not do.
    home.ok("st_list");
    sparse_file(home.lib() / "huge.nbt", off_t(1) << 30);
    EXPECT_EQ(home.error("st_read", R"({"name":"huge.nbt"})"), too_large);
    // Read from the blocking pool, not on the main thread.
    ASSERT_TRUE(gx::command_kind("st_read_path"));
    EXPECT_EQ(*gx::command_kind("st_read_path"), gx::CommandKind::Async);
}

TEST(StructureLibrary, AnyPathReadAndWrite) {
    Home home;
    test_support::TempDir out;
    const fs::path file = out / "house.schem";
    EXPECT_EQ(home.ok("st_write_path", R"({"path":")" + file.string() + R"(","dataBase64":"AP8="})"), "null\n");
    // The length 2 is needed because the text starts with NUL; without it the string would be
    // empty.
    EXPECT_EQ(test_support::read_file(file), std::string("\0\xff", 2));
    EXPECT_EQ(home.ok("st_read_path", R"({"path":")" + file.string() + R"("})"), "\"AP8=\"\n");
    // Replaced whole, with nothing left beside it; any name and ending will do.
    const fs::path other = out / "Any Name.txt";
    test_support::write_file(other, "a long old content");
    EXPECT_EQ(home.ok("st_write_path", R"({"path":")" + other.string() + R"(","dataBase64":"eA=="})"), "null\n");
    EXPECT_EQ(test_support::read_file(other), "x");
    EXPECT_EQ(leftovers(out.path()), (std::vector<std::string>{"Any Name.txt", "house.schem"}));

    // No missing parent folder is created.
    const fs::path deep = out / "missing" / "a.nbt";
    // The library's write creates its own folder, but a chosen path is taken as it stands, so a
    // mistyped folder gives an error instead of a new tree.
    EXPECT_EQ(home.error("st_write_path", R"({"path":")" + deep.string() + R"(","dataBase64":"eA=="})"),
              "No such file or directory\n");
    EXPECT_FALSE(fs::exists(out / "missing"));
    EXPECT_EQ(home.error("st_read_path", R"({"path":")" + deep.string() + R"("})"), "No such file or directory\n");
    EXPECT_EQ(home.error("st_write_path", R"({"path":")" + out.path().string() + R"(","dataBase64":"eA=="})"),
              "Is a directory\n");
    EXPECT_EQ(home.error("st_read_path", R"({"path":""})"), "No such file or directory\n");
    // The path commands never touch the library.
    EXPECT_FALSE(fs::exists(home.data()));
}

TEST(BlockList, IdsInByteOrderAndTheDataVersion) {
    Home home;
    const fs::path version = home.data() / "mc-assets" / "1.21";
    const fs::path states = version / "assets/minecraft/blockstates";
    // The ids come from the file names alone: ".json" gives the empty id, while readme.txt and
    // x.json.bak do not end in ".json" and give none.
    for (const char* n : {"stone_bricks.json", "acacia_door.json", "stone.json", "Zeta.json", "acacia_button.json",
                          ".json", "readme.txt", "x.json.bak"}) {
        test_support::write_file(states / n, "{}");
    }
    // A folder with the right ending counts as well, and appears as "folder" in the list below.
    fs::create_directory(states / "folder.json");
    // Byte order puts the empty id first and "Zeta" before "acacia_button", since "Z" (0x5A) is
    // below "a" (0x61). "stone" precedes "stone_bricks", being its prefix.
    const std::string blocks = R"(["","Zeta","acacia_button","acacia_door","folder","stone","stone_bricks"])";
    struct Row {
        std::string version_json;  // "-" for no file
        std::string data_version;
    };
    // Only a whole number that fits a signed 64-bit integer is passed on: 9223372036854775807 is
    // the largest, and one more gives null. 3953.0 gives null too, as JSON text with a fraction is
    // not an integer. A bad or absent file costs only the version; the blocks are still answered.
    const Row rows[] = {
        {R"({"id":"1.21","world_version":3953})", "3953"},
        {R"({"world_version":-5})", "-5"},
        {R"({"world_version":9223372036854775807})", "9223372036854775807"},
        {R"({"world_version":9223372036854775808})", "null"},
        {R"({"world_version":3953.0})", "null"},
        {R"({"world_version":3953.5})", "null"},
        {R"({"world_version":"3953"})", "null"},
        {R"({"id":"1.21"})", "null"},
        {R"([3953])", "null"},
        {"not json", "null"},
        {"-", "null"},
    };
    for (const auto& row : rows) {
        // Clears the file of the row before, so that "-" really runs without one. Removing a file
        // that does not exist is no error.
        fs::remove(version / "version.json");
        if (row.version_json != "-") test_support::write_file(version / "version.json", row.version_json);
        // The version is passed with a space before it and a tab after it, the raw string's \t
        // being a JSON escape. It must be trimmed to find the folder 1.21.
        EXPECT_EQ(home.ok("st_block_list", R"({"version":" 1.21\t"})"),
                  R"({"blocks":)" + blocks + R"(,"data_version":)" + row.data_version + "}\n")
            << row.version_json;
    }
    const std::string unprepared =
        "Brak definicji bloków tej wersji - otwórz ją raz w Zevivozuruv Odurozuze, żeby się pobrała.\n";
    EXPECT_EQ(home.error("st_block_list", R"({"version":"1.20"})"), unprepared);
    // This version has a folder and a readable version.json but no blockstates, and gets the same
    // message as 1.20, which has no folder at all.
    test_support::write_file(home.data() / "mc-assets/1.19/version.json", R"({"world_version":1})");
    EXPECT_EQ(home.error("st_block_list", R"({"version":"1.19"})"), unprepared);
    // Only the outer spaces are trimmed; the inner one makes the name invalid, and the message
    // quotes the trimmed form.
    EXPECT_EQ(home.error("st_block_list", R"({"version":" a b "})"), "Nieprawidłowa nazwa: 'a b'\n");
    // Joined to the assets folder, ".." would lead up to the data folder, so it must be refused as
    // a name before any path is used.
    EXPECT_EQ(home.error("st_block_list", R"({"version":".."})"), "Nieprawidłowa nazwa: '..'\n");
    // The block assets of an unprepared version are three empty maps.
    EXPECT_EQ(home.ok("st_block_assets", R"({"version":"1.20","blocks":["stone"]})"),
              R"({"blockstates":{},"models":{},"textures":{}})"
              "\n");
}

}  // namespace
