// The store files that commands read, change and write again: two processes at once lose nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "all_commands.hpp"
#include "core/json.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "resourcepack/pack_files.hpp"
#include "test_support/files.hpp"
#include "test_support/router_doubles.hpp"
#include "test_support/temp_dir.hpp"
#include "zip_writer.hpp"

namespace {

using gx::Json;
namespace fs = std::filesystem;

struct Store {
    const char* name;
    const char* save;  // the command that adds one record
    Json (*args)(const std::string& id);
    const char* list;  // the command that answers the records, each with its "id"
};

const std::vector<Store> kStores = {
    {"texture packs", "save_texture_pack",
     [](const std::string& id) { return Json{{"pack", {{"id", id}, {"name", "P"}, {"local_path", "/p/" + id}}}}; },
     "list_texture_packs"},
    {"server profiles", "save_profile",
     [](const std::string& id) {
         return Json{{"profile",
                      {{"id", id}, {"name", "S"}, {"sftp_host", "h.test"}, {"sftp_port", 22}, {"sftp_username", "mc"},
                       {"auth_method", "Password"}, {"remote_plugins_path", "/srv/plugins"}, {"rcon_host", ""},
                       {"rcon_port", 25575}}}};
     },
     "list_profiles"},
};

constexpr int kSavesEach = 40;

// Runs `body` in a child process with the data root set; the child exits with the count of failures.
pid_t in_child(const std::string& data_root, const std::function<int(gx::Router&)>& body) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setenv("XDG_DATA_HOME", data_root.c_str(), 1);
    int failures = 0;
    {
        gx::Runtime runtime;
        gx::Router router(runtime);
        gx::register_all_commands(router);
        failures = body(router);
    }
    ::_exit(failures > 100 ? 100 : failures);
}

// Two processes at once, "a" and "b", each saving `each` records by `save` ("a0".."a39", "b0"..),
// with the data roots given (one for both, or one each); answers the ids saved. A failed save fails
// the test.
std::set<std::string> save_in_two_processes(const std::vector<std::string>& roots,
                                            const std::function<bool(gx::Router&, const std::string&)>& save,
                                            int each = kSavesEach) {
    std::vector<pid_t> children;
    std::set<std::string> expected;
    for (const char* who : {"a", "b"}) {
        std::vector<std::string> ids;
        for (int i = 0; i < each; ++i) ids.push_back(std::string(who) + std::to_string(i));
        expected.insert(ids.begin(), ids.end());
        const std::string& root = roots[children.size() % roots.size()];
        children.push_back(in_child(root, [&, ids](gx::Router& router) {
            int failures = 0;
            for (const auto& id : ids) failures += !save(router, id);
            return failures;
        }));
    }
    for (pid_t pid : children) {
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed saves, status " << status;
    }
    return expected;
}

TEST(Stores, TwoProcessesSavingAtOnceLoseNoRecord) {
    for (const Store& store : kStores) {
        SCOPED_TRACE(store.name);
        test_support::TempDir home;
        std::set<std::string> expected = save_in_two_processes({home.path().string()}, [&](gx::Router& router, const std::string& id) {
            return test_support::route(router, store.save, store.args(id)).ok;
        });
        // The listing comes from a child too, with the same data root set.
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        pid_t lister = in_child(home.path().string(), [&](gx::Router& router) {
            auto listed = test_support::route(router, store.list, Json::object());
            std::string text = listed.ok ? listed.text : "";
            return ::write(pipe_fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) && listed.ok ? 0 : 1;
        });
        ::close(pipe_fds[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        ::close(pipe_fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(lister, &status, 0), lister);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the listing failed";
        auto listed = test_support::Answer{true, text};
        std::set<std::string> ids;
        for (const auto& record : Json::parse(listed.text)) ids.insert(record["id"].get<std::string>());
        EXPECT_EQ(ids.size(), expected.size());
        EXPECT_EQ(ids, expected);
    }
}

// ---- the glyph registry and the font file, written by the page through separate commands -----

constexpr int kGlyphAttempts = 100;  // each refusal means the other process wrote: bounded by its saves

// The page's compare-and-write: read, make the new text from what was read, write it naming that
// text; on a refusal read again. `make` answers the new text of the file's text ("" when absent).
bool compare_and_write(gx::Router& router, const std::string& pack, const std::string& rel,
                       const std::function<std::string(const std::string&)>& make) {
    for (int attempt = 0; attempt < kGlyphAttempts; ++attempt) {
        auto read = test_support::route(router, "rp_read_text_file", Json{{"packDir", pack}, {"relPath", rel}});
        if (!read.ok) return false;
        Json before = Json::parse(read.text);
        std::string text = before.is_null() ? "" : before.get<std::string>();
        auto written = test_support::route(
            router, "rp_write_text_file",
            Json{{"packDir", pack}, {"relPath", rel}, {"contents", make(text)}, {"expectedContents", text}});
        if (written.ok) return true;
        if (written.text != gx::rp::kTextFileChanged) return false;
    }
    return false;
}

Json registry_glyphs(const std::string& text) {
    return text.empty() ? Json::array() : Json::parse(text)["glyphs"];
}

// One glyph added as the page adds it: the registry with the entry on top of what is there now (a
// free code among those), then the font rebuilt from the registry read after the font.
bool add_glyph(gx::Router& router, const std::string& pack, const std::string& id) {
    const std::string registry = "assets/tessarin/glyphs.json";
    bool ok = compare_and_write(router, pack, registry, [&](const std::string& text) {
        Json glyphs = registry_glyphs(text);
        std::set<int> used;
        for (const auto& g : glyphs) used.insert(g["code"].get<int>());
        int code = 0xE100;
        while (used.count(code)) ++code;
        glyphs.push_back(Json{{"id", id}, {"code", code}});
        return Json{{"version", 1}, {"glyphs", glyphs}}.dump(2);
    });
    return ok && compare_and_write(router, pack, "assets/minecraft/font/default.json", [&](const std::string&) {
        auto now = test_support::route(router, "rp_read_text_file", Json{{"packDir", pack}, {"relPath", registry}});
        Json providers = Json::array();
        const Json glyphs = registry_glyphs(Json::parse(now.text).get<std::string>());
        for (const auto& g : glyphs) {
            providers.push_back({{"file", "tessarin:font/" + g["id"].get<std::string>() + ".png"}, {"chars", {g["code"]}}});
        }
        return Json{{"providers", providers}}.dump(2);
    });
}

// Two processes on one pack, with one data folder or each with its own: the pack's lock lies beside
// the pack, so both take the same one.
TEST(Stores, TwoProcessesAddingGlyphsAtOnceLoseNone) {
    struct Case {
        const char* name;
        bool own_data_folders;
        int each;
    };
    for (const Case& c : {Case{"one data folder", false, kSavesEach}, Case{"a data folder each", true, 25}}) {
        SCOPED_TRACE(c.name);
        test_support::TempDir home;
        const fs::path pack = home / "packs" / "my pack";
        std::vector<std::string> roots = {(home / "data-a").string()};
        if (c.own_data_folders) roots.push_back((home / "data-b").string());
        // One process names the pack through a link and a trailing "/": still the same pack.
        fs::create_directories(pack);
        fs::create_directory_symlink(home / "packs", home / "via");
        std::set<std::string> expected = save_in_two_processes(
            roots,
            [&](gx::Router& router, const std::string& id) {
                const std::string dir = id[0] == 'a' ? pack.string() : (home / "via" / "my pack").string() + "/";
                return add_glyph(router, dir, id);
            },
            c.each);
        EXPECT_EQ(expected.size(), static_cast<std::size_t>(2 * c.each));
        std::set<std::string> ids;
        std::set<int> codes;
        const Json registry = Json::parse(test_support::read_file(pack / "assets/tessarin/glyphs.json"));
        for (const auto& g : registry["glyphs"]) {
            ids.insert(g["id"].get<std::string>());
            codes.insert(g["code"].get<int>());
        }
        EXPECT_EQ(ids, expected);
        EXPECT_EQ(codes.size(), expected.size()) << "two glyphs share a code";
        std::set<std::string> fonts;
        const Json font = Json::parse(test_support::read_file(pack / "assets/minecraft/font/default.json"));
        for (const auto& p : font["providers"]) {
            fonts.insert(p["file"].get<std::string>());
        }
        EXPECT_EQ(fonts.size(), expected.size()) << "the font file lost a glyph of the registry";
        // The lock lies beside the pack: the pack holds only its own files, so an export takes no lock.
        std::set<std::string> in_pack;
        for (const auto& e : fs::recursive_directory_iterator(pack)) {
            if (e.is_regular_file()) in_pack.insert(e.path().lexically_relative(pack).string());
        }
        EXPECT_EQ(in_pack, (std::set<std::string>{"assets/tessarin/glyphs.json", "assets/minecraft/font/default.json"}));
        EXPECT_TRUE(fs::exists(home / "packs" / ".my pack.gantrix-lock"));
    }
}

// ---- the mode of what the writers make --------------------------------------------------------

// Each writer's new file gets 0666 under the umask, as any program's; a file it replaces keeps its mode.
TEST(NewFiles, GetTheUsualModeAndReplacedOnesKeepTheirs) {
    test_support::TempDir root;
    const fs::path data = root / "com.velmor.gantrix", srv = root / "srv", out = root / "out", pack = root / "pack";
    for (const fs::path& dir : {srv, out, pack / "assets"}) fs::create_directories(dir);
    test_support::write_file(pack / "assets" / "a.txt", "a");
    test_support::write_file(root / "in.zip", zip_writer::make_zip({{"assets/a.txt", "a"}}));
    test_support::write_file(srv / "down.bin", "down");
    const Json local = {{"id", "local"}, {"name", "L"}, {"sftp_host", ""}, {"sftp_port", 22}, {"sftp_username", ""},
                        {"auth_method", "Password"}, {"private_key_path", nullptr},
                        {"remote_plugins_path", srv.string() + "/plugins"}, {"rcon_host", ""}, {"rcon_port", 0},
                        {"kind", "Local"}, {"local_path", srv.string()}};
    struct Writer {
        const char* command;
        Json args;
        fs::path made;
        bool replaces = true;  // writing again replaces the file (an import puts the archive's files in)
    };
    const std::vector<Writer> writers = {
        {"save_profile", {{"profile", local}, {"sftpSecret", nullptr}, {"rconSecret", nullptr}}, data / "server_profiles.json"},
        {"rp_export_zip", {{"packDir", pack.string()}, {"outputPath", (out / "pack.zip").string()}}, out / "pack.zip"},
        {"st_write_path", {{"path", (out / "plan.schem").string()}, {"dataBase64", "AAAA"}}, out / "plan.schem"},
        {"st_write", {{"name", "house.schem"}, {"dataBase64", "AAAA"}}, data / "structures" / "house.schem"},
        {"sftp_write_file", {{"profileId", "local"}, {"path", (srv / "cfg" / "a.yml").string()}, {"contents", "a: 1"}},
         srv / "cfg" / "a.yml"},
        {"sftp_write_bytes", {{"profileId", "local"}, {"remotePath", (srv / "w" / "x.schem").string()}, {"dataBase64", "AAE="}},
         srv / "w" / "x.schem"},
        {"sftp_download_file", {{"profileId", "local"}, {"remotePath", (srv / "down.bin").string()},
                                {"localPath", (out / "down.bin").string()}}, out / "down.bin"},
        {"rp_write_text_file", {{"packDir", pack.string()}, {"relPath", "assets/t.json"}, {"contents", "{}"}},
         pack / "assets" / "t.json"},
        {"save_texture_pack", {{"pack", {{"id", "p"}, {"name", "P"}, {"local_path", "/p"}}}}, data / "texture_packs.json"},
        {"rp_import_zip", {{"zipPath", (root / "in.zip").string()}, {"id", "p1"}}, data / "texture-packs" / "p1" / "assets" / "a.txt",
         false},
    };
    auto write_all = [&] {
        pid_t pid = in_child(root.path().string(), [&](gx::Router& router) {
            ::umask(022);
            int failures = 0;
            for (const auto& w : writers) {
                auto answer = test_support::route(router, w.command, w.args);
                if (!answer.ok) std::fprintf(stderr, "%s: %s\n", w.command, answer.text.c_str());
                failures += !answer.ok;
            }
            return failures;
        });
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    };
    auto mode_of = [](const fs::path& p) { return static_cast<unsigned>(fs::status(p).permissions()); };
    write_all();
    for (const auto& w : writers) EXPECT_EQ(mode_of(w.made), 0644u) << w.command << " made " << w.made;
    EXPECT_EQ(mode_of(data / "texture-packs" / "p1"), 0755u) << "the imported pack's folder";
    for (const auto& w : writers) fs::permissions(w.made, static_cast<fs::perms>(0600));
    write_all();
    for (const auto& w : writers) {
        if (w.replaces) EXPECT_EQ(mode_of(w.made), 0600u) << w.command << " replaced " << w.made;
    }
}

// ---- what killed writers leave behind -------------------------------------------------------

enum class Age { Old, Fresh, Locked };  // changed before this run, after it, or old but held by a live writer
enum class Gone { Never, AtStart, AtNextWrite };

struct Leftover {
    std::string path;  // under the test folder: "data/..." is the application-data folder, "out/" the user's
    bool folder;
    Age age;
    Gone gone;
};

// Where each writer that sweeps puts its temporaries: the file or folder it writes, and when its
// dead temporaries go.
struct Site {
    const char* path;  // the written file or folder, under the test folder as for Leftover
    bool folder;
    Gone dead;   // an old temporary held by no writer
    Gone fresh;  // one changed after the run started, held by no writer
};

const std::vector<Site> kSites = {
    {"data/texture_packs.json", false, Gone::AtStart, Gone::AtNextWrite},  // a pack save: the store's lock vouches
    {"data/server_profiles.json", false, Gone::AtStart, Gone::Never},
    {"data/ssh_known_hosts.json", false, Gone::AtStart, Gone::Never},
    {"data/structures/house.schem", false, Gone::AtStart, Gone::Never},     // the structure library
    {"data/texture-packs/p1", true, Gone::AtStart, Gone::Never},            // an import's staging folder
    {"out/pack.zip", false, Gone::AtNextWrite, Gone::Never},                // an export, in the user's folder
    {"out/plan.nbt", false, Gone::AtNextWrite, Gone::Never},                // a save to a chosen path
};

// Names people and other programs give beside a file ".x": none is ever taken for a temporary.
const std::vector<std::string> kLookAlikes = {".backup", ".abcdef", ".abc123.def456", ".notes1", ".Ab12Cd"};

std::vector<Leftover> leftovers() {
    std::vector<Leftover> out;
    auto add = [&](std::string path, bool folder, Age age, Gone gone) { out.push_back({std::move(path), folder, age, gone}); };
    for (const Site& site : kSites) {
        const fs::path at(site.path);
        const std::string beside = (at.parent_path() / ("." + at.filename().string())).string();
        for (const auto& tail : kLookAlikes) add(beside + tail, site.folder, Age::Old, Gone::Never);
        add(beside + ".gantrix-tmp.Ab12Cd", site.folder, Age::Old, site.dead);
        add(beside + ".gantrix-tmp.Fr35h1", site.folder, Age::Fresh, site.fresh);
        add(beside + ".gantrix-tmp.Lk00Lk", site.folder, Age::Locked, Gone::Never);
    }
    // Marked, but of no file its sweeper writes, or of the wrong kind.
    add("data/.texture_packs.json.gantrix-tmp.Dir123", true, Age::Old, Gone::Never);
    add("data/.settings.json.gantrix-tmp.Ab12Cd", false, Age::Old, Gone::Never);
    add("data/structures/.tower.nbt.gantrix-tmp.Xy98Zw", false, Age::Old, Gone::AtStart);
    add("data/structures/.notes.txt.gantrix-tmp.Ab12Cd", false, Age::Old, Gone::Never);
    add("data/structures/.my house.nbt.gantrix-tmp.Ab12Cd", false, Age::Old, Gone::Never);
    add("data/structures/.House.SCHEM.gantrix-tmp.Ab12Cd", false, Age::Old, Gone::Never);
    add("data/structures/old.schem", false, Age::Old, Gone::Never);
    add("data/texture-packs/.other_2.gantrix-tmp.Qw12Er", true, Age::Old, Gone::AtStart);
    add("data/texture-packs/.p1.gantrix-tmp.File12", false, Age::Old, Gone::Never);
    add("data/texture-packs/.a b.gantrix-tmp.Ab12Cd", true, Age::Old, Gone::Never);
    add("data/texture-packs/p1.gantrix-tmp.Ab12Cd", true, Age::Old, Gone::Never);
    add("out/.other.zip.gantrix-tmp.Ab12Cd", false, Age::Old, Gone::Never);
    add("out/pack.zip.gantrix-tmp.Ab12Cd", false, Age::Old, Gone::Never);
    return out;
}

void set_changed(const fs::path& path, std::time_t when) {
    struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(StaleTemporaries, EachWriterRemovesOnlyItsOwnDeadOnes) {
    test_support::TempDir root;
    const fs::path data = root / "com.velmor.gantrix";
    auto at = [&](const std::string& rel) {
        return rel.rfind("data/", 0) == 0 ? data / rel.substr(5) : root / rel;
    };
    const std::time_t now = std::time(nullptr);
    const std::vector<Leftover> kLeftovers = leftovers();
    std::vector<int> held;
    for (const auto& l : kLeftovers) {
        fs::path p = at(l.path);
        fs::create_directories(p.parent_path());
        if (l.folder) {
            fs::create_directories(p / "assets");
            test_support::write_file(p / "assets" / "a.png", "x");
        } else {
            test_support::write_file(p, "x");
        }
        if (l.age == Age::Locked) {
            int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
            held.push_back(fd);
        }
    }
    for (const auto& l : kLeftovers) set_changed(at(l.path), l.age == Age::Fresh ? now + 3600 : now - 3600);
    auto check = [&](const char* moment, auto gone) {
        for (const auto& l : kLeftovers) {
            EXPECT_EQ(fs::exists(fs::symlink_status(at(l.path))), !gone(l)) << moment << ": " << l.path;
        }
    };

    auto run = [&](const std::function<int(gx::Router&)>& body) {
        pid_t pid = in_child(root.path().string(), body);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    };
    run([](gx::Router&) {
        gx::remove_stale_temporaries_of_data_folder();
        return 0;
    });
    check("start", [](const Leftover& l) { return l.gone == Gone::AtStart; });

    // Each writer writes there again.
    fs::create_directories(root / "pack" / "assets");
    test_support::write_file(root / "pack" / "assets" / "a.txt", "a");
    test_support::write_file(root / "in.zip", zip_writer::make_zip({{"assets/a.txt", "a"}}));
    const std::vector<std::pair<const char*, Json>> writes = {
        {"save_texture_pack", Json{{"pack", {{"id", "p"}, {"name", "P"}, {"local_path", "/p"}}}}},
        {"st_write", Json{{"name", "house.schem"}, {"dataBase64", "AAAA"}}},
        {"st_write_path", Json{{"path", (root / "out" / "plan.nbt").string()}, {"dataBase64", "AAAA"}}},
        {"rp_import_zip", Json{{"zipPath", (root / "in.zip").string()}, {"id", "p1"}}},
        {"rp_export_zip", Json{{"packDir", (root / "pack").string()}, {"outputPath", (root / "out" / "pack.zip").string()}}},
    };
    run([&](gx::Router& router) {
        int failures = 0;
        for (const auto& [command, args] : writes) {
            auto answer = test_support::route(router, command, args);
            if (!answer.ok) std::fprintf(stderr, "%s: %s\n", command, answer.text.c_str());
            failures += !answer.ok;
        }
        return failures;
    });
    check("after the writes", [](const Leftover& l) { return l.gone != Gone::Never; });
    for (int fd : held) ::close(fd);
}

}  // namespace
