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

// Two processes at once, "a" and "b", each saving kSavesEach records by `save` ("a0".."a39",
// "b0"..); answers the ids saved. A failed save fails the test.
std::set<std::string> save_in_two_processes(const test_support::TempDir& home,
                                            const std::function<bool(gx::Router&, const std::string&)>& save) {
    std::vector<pid_t> children;
    std::set<std::string> expected;
    for (const char* who : {"a", "b"}) {
        std::vector<std::string> ids;
        for (int i = 0; i < kSavesEach; ++i) ids.push_back(std::string(who) + std::to_string(i));
        expected.insert(ids.begin(), ids.end());
        children.push_back(in_child(home.path().string(), [&, ids](gx::Router& router) {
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
        std::set<std::string> expected = save_in_two_processes(home, [&](gx::Router& router, const std::string& id) {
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

TEST(Stores, TwoProcessesAddingGlyphsAtOnceLoseNone) {
    test_support::TempDir home;
    const fs::path pack = home / "my pack";
    std::set<std::string> expected = save_in_two_processes(
        home, [&](gx::Router& router, const std::string& id) { return add_glyph(router, pack.string(), id); });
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
    // The lock lies in the data folder: the pack holds only its own files.
    std::set<std::string> in_pack;
    for (const auto& e : fs::recursive_directory_iterator(pack)) {
        if (e.is_regular_file()) in_pack.insert(e.path().lexically_relative(pack).string());
    }
    EXPECT_EQ(in_pack, (std::set<std::string>{"assets/tessarin/glyphs.json", "assets/minecraft/font/default.json"}));
}

// ---- what killed writers leave behind -------------------------------------------------------

enum class Age { Old, Fresh, Locked };  // changed before this run, after it, or old but held by a live writer
enum class Gone { Never, AtStart, AtNextWrite };

struct Leftover {
    const char* path;  // under the test folder: "data/..." is the application-data folder, "out/" the user's
    bool folder;
    Age age;
    Gone gone;
};

const std::vector<Leftover> kLeftovers = {
    // beside the stores, in the data folder
    {"data/.texture_packs.json.Ab12Cd", false, Age::Old, Gone::AtStart},
    {"data/.texture_packs.json.Fr35h1", false, Age::Fresh, Gone::AtNextWrite},  // the store's lock vouches
    {"data/.texture_packs.json.Lk00Lk", false, Age::Locked, Gone::Never},
    {"data/.server_profiles.json.Ab12Cd", false, Age::Old, Gone::AtStart},
    {"data/.ssh_known_hosts.json.Ab12Cd", false, Age::Old, Gone::AtStart},
    {"data/.texture_packs.json.keep", false, Age::Old, Gone::Never},
    {"data/.texture_packs.json.Ab12C-", false, Age::Old, Gone::Never},
    {"data/.texture_packs.json.Ab12Cde", false, Age::Old, Gone::Never},
    {"data/texture_packs.json.Ab12Cd", false, Age::Old, Gone::Never},
    {"data/.texture_packs.json.Dir123", true, Age::Old, Gone::Never},
    {"data/.settings.json.Ab12Cd", false, Age::Old, Gone::Never},
    // the structure library
    {"data/structures/.house.schem.Ab12Cd", false, Age::Old, Gone::AtStart},
    {"data/structures/.tower.nbt.Xy98Zw", false, Age::Old, Gone::AtStart},
    {"data/structures/.house.schem.Fr35h1", false, Age::Fresh, Gone::Never},
    {"data/structures/.house.schem.Lk00Lk", false, Age::Locked, Gone::Never},
    {"data/structures/.notes.txt.Ab12Cd", false, Age::Old, Gone::Never},
    {"data/structures/.my house.nbt.Ab12Cd", false, Age::Old, Gone::Never},
    {"data/structures/.House.SCHEM.Ab12Cd", false, Age::Old, Gone::Never},
    {"data/structures/old.schem", false, Age::Old, Gone::Never},
    // import staging folders
    {"data/texture-packs/.import-p1.Ab12Cd", true, Age::Old, Gone::AtStart},
    {"data/texture-packs/.import-other_2.Qw12Er", true, Age::Old, Gone::AtStart},
    {"data/texture-packs/.import-p1.Fr35h1", true, Age::Fresh, Gone::Never},
    {"data/texture-packs/.import-p1.Lk00Lk", true, Age::Locked, Gone::Never},
    {"data/texture-packs/.import-p1.File12", false, Age::Old, Gone::Never},
    {"data/texture-packs/.import-a b.Ab12Cd", true, Age::Old, Gone::Never},
    {"data/texture-packs/import-p1.Ab12Cd", true, Age::Old, Gone::Never},
    {"data/texture-packs/.export-p1.Ab12Cd", true, Age::Old, Gone::Never},
    // the user's export folder: only the exporter's own names, when it writes there again
    {"out/.pack.zip.Ab12Cd", false, Age::Old, Gone::AtNextWrite},
    {"out/.pack.zip.Ab12Cd.k3j2h1", false, Age::Old, Gone::AtNextWrite},
    {"out/.pack.zip.Fr35h1", false, Age::Fresh, Gone::Never},
    {"out/.pack.zip.Lk00Lk", false, Age::Locked, Gone::Never},
    {"out/pack.zip.backup", false, Age::Old, Gone::Never},
    {"out/pack.zip.k3j2h1", false, Age::Old, Gone::Never},
    {"out/.pack.zip.Ab12Cd.k3j2h", false, Age::Old, Gone::Never},
    {"out/.other.zip.Ab12Cd", false, Age::Old, Gone::Never},
    {"out/.plan.nbt.Ab12Cd", false, Age::Old, Gone::AtNextWrite},
    {"out/.plan.nbt.Fr35h1", false, Age::Fresh, Gone::Never},
};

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
