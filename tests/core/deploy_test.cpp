// The embedded plugin catalogue, bundle export, dist listing and the Maven build.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/failure.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "core/text.hpp"
#include "deploy/embedded_plugins.hpp"
#include "deploy/maven_build.hpp"
#include "test_support/env.hpp"
#include "test_support/files.hpp"
#include "test_support/router_doubles.hpp"
#include "test_support/temp_dir.hpp"

namespace {

using gx::Json;
namespace fs = std::filesystem;

std::string read(const fs::path& p) { return test_support::read_file(p); }

void write(const fs::path& p, const std::string& text) { test_support::write_file(p, text); }

// Runs a synchronous command through the router.
std::pair<bool, std::string> call(const std::string& name, Json args) {
    // Static, so the calls of all tests share one runtime and one router. The router is built on
    // the runtime and must come second: statics are destroyed in reverse order, so it also goes
    // first.
    static gx::Runtime runtime;
    static gx::Router router = [] {
        gx::Router r(runtime);
        gx::register_deploy_commands(r);
        return r;
    }();
    auto answer = test_support::route(router, name, std::move(args));
    // Tells a command that was never registered from one that ran and failed, which would both
    // answer false.
    EXPECT_NE(answer.text, "<not routed>");
    return {answer.ok, answer.text};
}

TEST(EmbeddedPlugins, ListsTwentyJarsInTableOrder) {
    auto [ok, text] = call("list_embedded_jars", Json::object());
    ASSERT_TRUE(ok) << text;
    Json list = Json::parse(text);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list[0]["id"], "announcer");
    EXPECT_EQ(list[19]["id"], "tools");
    // Compares the raw text, because parsing would hide a change in the order of the members or in
    // the spacing.
    EXPECT_EQ(text.substr(0, 60), R"([{"id":"announcer","filename":"tessarin-announcer-1.0-SNAPSH)");
    for (const auto& e : list) {
        std::string id = e["id"];
        EXPECT_EQ(e["filename"], "tessarin-" + id + "-1.0-SNAPSHOT.jar");
        auto bytes = gx::embedded_jar_bytes(id);
        ASSERT_TRUE(bytes) << id;
        EXPECT_EQ(e["size"], bytes->size());
        // Stops the test before four bytes are read from a shorter array.
        ASSERT_GT(bytes->size(), 4u);
        // These four bytes open a zip archive, and a jar is one. The length is passed explicitly
        // so that the comparison covers exactly four bytes.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->data()), 4), std::string("PK\x03\x04", 4)) << id;
        // The jar carries the plugin's descriptor under its server name (stored uncompressed names).
        std::string jar(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        EXPECT_NE(jar.find("plugin.yml"), std::string::npos) << id;
    }
}

TEST(EmbeddedPlugins, LookupsAreExact) {
    // Case, spaces and shortened ids each make a lookup fail, and the lookups of name and bytes
    // must agree on that.
    for (const char* id : {"Core", "core ", " core", "cor", "", "CORE"}) {
        EXPECT_FALSE(gx::embedded_jar_name(id)) << id;
        EXPECT_FALSE(gx::embedded_jar_bytes(id)) << id;
    }
    EXPECT_EQ(gx::embedded_jar_name("core"), "tessarin-core-1.0-SNAPSHOT.jar");
}

TEST(ExportBundle, WritesJarAndConfigAndAnswersDestDirAsPassed) {
    test_support::TempDir tmp;
    std::string dest = (tmp / "a/b/../c/bundle").string();  // parents missing; answered unnormalised
    Json args = {{"pluginId", "fishing"}, {"pluginFolderName", "TessarinFishing"}, {"configFilename", "config.yml"},
                 {"configContents", "ryby: 5\nżółw: tak\n"}, {"destDir", dest}};
    for (int round = 0; round < 2; ++round) {  // the second export overwrites without asking
        auto [ok, text] = call("export_plugin_bundle", args);
        ASSERT_TRUE(ok) << text;
        // The answer is a JSON string, so the path is expected with its quotes and with the ".."
        // still in it.
        EXPECT_EQ(text, Json(dest).dump());
    }
    auto jar = *gx::embedded_jar_bytes("fishing");
    EXPECT_EQ(read(fs::path(dest) / "tessarin-fishing-1.0-SNAPSHOT.jar"),
              std::string(reinterpret_cast<const char*>(jar.data()), jar.size()));
    EXPECT_EQ(read(fs::path(dest) / "TessarinFishing/config.yml"), "ryby: 5\nżółw: tak\n");

    // Empty contents must still replace the longer file of the rounds before; skipping the write
    // would leave the old text.
    args["configContents"] = "";
    ASSERT_TRUE(call("export_plugin_bundle", args).first);
    EXPECT_EQ(read(fs::path(dest) / "TessarinFishing/config.yml"), "");
}

TEST(ExportBundle, RefusesUnknownIdsAndNamesThatLeaveTheFolderCreatingNothing) {
    test_support::TempDir tmp;
    struct Row {
        const char* id;
        const char* folder;
        const char* file;
        const char* error;
    };
    // The id and both names have to be checked before the first folder is made. Only a single
    // plain name is accepted, so even "sub/x.yml", which stays inside the bundle, is refused.
    const Row rows[] = {
        {"Core", "TessarinCore", "config.yml", "Brak wbudowanego jara dla pluginu 'Core' w tej appce."},
        {"core", "..", "config.yml", "Nieprawidłowa nazwa: '..'"},
        {"core", ".", "config.yml", "Nieprawidłowa nazwa: '.'"},
        {"core", "../outside", "config.yml", "Nieprawidłowa nazwa: '../outside'"},
        {"core", "/etc", "config.yml", "Nieprawidłowa nazwa: '/etc'"},
        {"core", "TessarinCore", "../../x.yml", "Nieprawidłowa nazwa: '../../x.yml'"},
        {"core", "TessarinCore", "sub/x.yml", "Nieprawidłowa nazwa: 'sub/x.yml'"},
    };
    for (const auto& row : rows) {
        fs::path dest = tmp / "bundle";
        auto [ok, text] = call("export_plugin_bundle", {{"pluginId", row.id}, {"pluginFolderName", row.folder},
                                                        {"configFilename", row.file}, {"configContents", "x"},
                                                        {"destDir", dest.string()}});
        EXPECT_FALSE(ok);
        EXPECT_EQ(text, row.error);
        // The rows share one target folder, so anything created by one of them would also be
        // noticed in the next.
        EXPECT_FALSE(fs::exists(dest)) << row.folder << " " << row.file;
    }
    // A folder that cannot be created answers the system's text.
    write(tmp / "file", "x");
    // The target lies below a plain file, so creating the folder fails with the system's own
    // message, passed on unchanged.
    auto [ok, text] = call("export_plugin_bundle", {{"pluginId", "core"}, {"pluginFolderName", "TessarinCore"},
                                                    {"configFilename", "config.yml"}, {"configContents", "x"},
                                                    {"destDir", (tmp / "file/sub").string()}});
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "Not a directory");
}

TEST(DistJars, OnlyLowerCaseJarFilesSortedByBytes) {
    test_support::TempDir tmp;
    EXPECT_EQ(gx::list_dist_jars((tmp / "none").string()), Json::array());
    // A dist that is a file gives an empty list, just like a project that does not exist.
    write(tmp / "p1/dist", "a file, not a folder");
    EXPECT_EQ(gx::list_dist_jars((tmp / "p1").string()), Json::array());

    for (const char* name : {"a.jar", "B.jar", "c.JAR", ".jar", "notes.txt", "x.jar.bak"}) write(tmp / "p2/dist" / name, "12345");
    fs::create_directories(tmp / "p2/dist/folder.jar");
    // Sets a fixed time on a.jar so that modified_unix can be compared exactly.
    struct utimbuf times{1700000000, 1700000000};
    utime((tmp / "p2/dist/a.jar").c_str(), &times);
    Json list = gx::list_dist_jars((tmp / "p2").string());
    std::vector<std::string> names;
    for (const auto& e : list) names.push_back(e["name"]);
    // In byte order "B" (0x42) comes before "a" (0x61). A name that is only ".jar" is left out,
    // while a folder with the ending is listed.
    EXPECT_EQ(names, (std::vector<std::string>{"B.jar", "a.jar", "folder.jar"}));
    const Json& a = list[1];
    // Compares the dumped text, so the order of the members counts as well as their values.
    EXPECT_EQ(a.dump(), Json({{"name", "a.jar"}, {"path", (tmp / "p2/dist/a.jar").string()}, {"size", 5},
                              {"modified_unix", 1700000000}}).dump());
}

TEST(MavenBuild, JavaHomeSelection) {
    test_support::TempDir tmp;
    // Only a jdk folder with a readable number can be chosen, so jre-22 does not win although its
    // number is the highest, and jdk-17.0.2 loses to the two folders of version 21.
    for (const char* d : {"jdk-17.0.2", "jdk-21.0.1", "jdk-21", "jre-22", "jdk-abc", "jdk-+8"}) fs::create_directories(tmp / "jvm" / d);
    // Cleared first, because a JAVA_HOME that is already set to an existing folder would decide
    // the outcome.
    test_support::ScopedEnv java_home("JAVA_HOME", std::nullopt);
    auto chosen = gx::find_java_home(tmp / "jvm");
    ASSERT_TRUE(chosen);
    // Both folders count as version 21 and the order of a directory listing is not fixed, so
    // either one is right.
    EXPECT_TRUE(chosen->filename() == "jdk-21" || chosen->filename() == "jdk-21.0.1") << *chosen;
    EXPECT_FALSE(gx::find_java_home(tmp / "missing"));
    setenv("JAVA_HOME", (tmp / "jvm/jdk-17.0.2").c_str(), 1);
    EXPECT_FALSE(gx::find_java_home(tmp / "jvm")) << "an existing JAVA_HOME is kept";
    // A JAVA_HOME that names a missing folder does not count as set, and the search goes on.
    setenv("JAVA_HOME", (tmp / "gone").c_str(), 1);
    EXPECT_TRUE(gx::find_java_home(tmp / "jvm"));
}

TEST(MavenBuild, RunsTheWrapperAndReportsTheTailOfItsOutput) {
    test_support::TempDir tmp;
    fs::path project = tmp / "proj";
    fs::create_directories(tmp / "jvm/jdk-21");
    // The fake wrapper prints to both streams, shows its arguments, JAVA_HOME and whether stdin is closed.
    write(project / "mvnw",
          "#!/bin/sh\nprintf 'out:%s|' \"$*\"\nprintf 'home:%s|' \"$JAVA_HOME\"\nif read x; then echo stdin-open; fi\n"
          "printf 'err-part' >&2\nexit \"${FAKE_EXIT:-0}\"\n");
    chmod((project / "mvnw").c_str(), 0755);
    test_support::ScopedEnv java_home("JAVA_HOME", std::nullopt);
    std::string home = (tmp / "jvm/jdk-21").string();
    // The output of both streams arrives as one text. "stdin-open" must not appear in it: the
    // wrapper's read has to meet the end of input, or a build that asks a question could wait
    // forever.
    EXPECT_EQ(gx::run_maven_build(project.string(), tmp / "jvm"), "out:package|home:" + home + "|err-part");

    {
        test_support::ScopedEnv fail("FAKE_EXIT", "1");
        try {
            gx::run_maven_build(project.string(), tmp / "jvm");
            // Reached only when no exception came; without it the test would pass silently.
            ADD_FAILURE();
        } catch (const gx::Failure& e) {
            EXPECT_EQ(std::string(e.what()), "Build nie powiódł się (kod 1):\nout:package|home:" + home + "|err-part");
        }
    }

    // A long output keeps its last 6000 characters (characters, not bytes).
    write(project / "mvnw", "#!/bin/sh\ni=0; while [ $i -lt 7000 ]; do printf 'ż'; i=$((i+1)); done\nprintf 'END'\n");
    std::string tail = gx::run_maven_build(project.string(), tmp / "jvm");
    // The script prints 7003 characters, of which the last 6000 are 5997 times "ż" and END. Each
    // "ż" takes two bytes in UTF-8, so the tail has 11997 bytes.
    EXPECT_EQ(tail.size(), 5997u * 2 + 3);
    EXPECT_EQ(tail.substr(tail.size() - 3), "END");

    // The shell kills itself, so there is no exit code and the message names the signal instead,
    // followed by an empty output.
    write(project / "mvnw", "#!/bin/sh\nkill -9 $$\n");
    try {
        gx::run_maven_build(project.string(), tmp / "jvm");
        ADD_FAILURE();
    } catch (const gx::Failure& e) {
        EXPECT_EQ(std::string(e.what()), "Build nie powiódł się (sygnał 9):\n");
    }
}

TEST(MavenBuild, WithoutTheWrapperRunsMavenFromThePath) {
    test_support::TempDir tmp;
    fs::create_directories(tmp / "proj");
    write(tmp / "bin/mvn", "#!/bin/sh\necho \"maven $*\"\n");
    chmod((tmp / "bin/mvn").c_str(), 0755);
    // Only the fake mvn can be found on this path. The script still runs, because its shell is
    // given by absolute path and echo is built into it.
    test_support::ScopedEnv path("PATH", (tmp / "bin").string());
    // The project has no mvnw, so mvn is used. The newline at the end shows that the output is not
    // trimmed.
    EXPECT_EQ(gx::run_maven_build((tmp / "proj").string(), tmp / "jvm"), "maven package\n");
    // With neither a wrapper nor mvn on the path the start itself fails, which has its own message
    // with the system's text, apart from that of a failed build.
    setenv("PATH", (tmp / "nothing").c_str(), 1);
    try {
        gx::run_maven_build((tmp / "proj").string(), tmp / "jvm");
        ADD_FAILURE();
    } catch (const gx::Failure& e) {
        EXPECT_EQ(std::string(e.what()), "Nie udało się uruchomić budowania: No such file or directory");
    }
}

}  // namespace
