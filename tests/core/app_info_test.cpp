// Version, the data folder opener and the uninstaller start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/app_info.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "test_support/files.hpp"
#include "test_support/env.hpp"
#include "test_support/run_command.hpp"
#include "test_support/router_doubles.hpp"
#include "test_support/temp_dir.hpp"
#include "test_support/time_scale.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::run_command;
using test_support::TempDir;

// The exact refusal expected when neither list holds a usable entry. The tests compare it whole,
// both as the command's answer and as the error output of the invoke program.
const char* kNotInstalled =
    "Aplikacja nie jest zainstalowana przez instalator (to build deweloperski) - nie ma czego odinstalować.";

int exit_code(const test_support::RunResult& r) { return test_support::exit_code(r.status); }

std::string read_all(const fs::path& path) { return test_support::read_file(path); }

using test_support::write_file;

// A program that writes its argv, one per line, to <its folder>/argv.txt.
void write_recorder(const fs::path& path) {
    // The script writes to a ".part" file and renames it at the end, so a test polling for
    // argv.txt never reads a half-written list. Its first line is the script's own path, the rest
    // are the arguments as received, which shows how the command line was split.
    write_file(path,
               "#!/bin/sh\n"
               "out=\"$(dirname \"$0\")/argv.txt\"\n"
               "for a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
               "mv \"$out.part\" \"$out\"\n",
               true);
}

// Needed because the started program runs on its own and may finish after the command has
// answered. Looks every 25 ms until the file exists or the scaled five seconds are over, then
// reads the path either way, so a program that never ran shows up in the caller's comparison.
std::string wait_for(const fs::path& path) {
    const auto end = std::chrono::steady_clock::now() + test_support::scaled(std::chrono::seconds(5));
    while (!fs::exists(path) && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return read_all(path);
}

TEST(AppInfo, SplitsUninstallCommandLines) {
    using V = std::vector<std::string>;
    struct Row {
        std::string line;
        V argv;
    };
    // The rows fix these rules: quotes group words only around the program at the very start, and
    // later quotes stay as ordinary characters. An unquoted path breaks at its first space, and an
    // opening quote with no partner is kept as text. Text glued to the closing quote becomes an
    // argument of its own. A blank line still gives one empty program name, and Unicode spaces
    // such as U+00A0 and U+3000 separate words too.
    const Row rows[] = {
        {R"("C:\Program Files\App\unins000.exe" /SILENT)", {R"(C:\Program Files\App\unins000.exe)", "/SILENT"}},
        {"MsiExec.exe /X{1234-ABCD}", {"MsiExec.exe", "/X{1234-ABCD}"}},
        {R"(C:\Program Files\App\uninstall.exe)", {R"(C:\Program)", R"(Files\App\uninstall.exe)"}},
        {R"("C:\no end.exe /S)", {R"("C:\no)", "end.exe", "/S"}},
        {" \t\n ", {""}},
        {"", {""}},
        {R"("" a)", {"", "a"}},
        {R"(  "/opt/a b/u"x  y "z w"  )", {"/opt/a b/u", "x", "y", "\"z", "w\""}},
        {"\u00a0/bin/u\u2003--a\u3000\u3000--b\u00a0", {"/bin/u", "--a", "--b"}},
        {"/bin/zażółć --ą", {"/bin/zażółć", "--ą"}},
    };
    for (const auto& row : rows) EXPECT_EQ(gx::split_command_line(row.line), row.argv) << row.line;
}

// Stands in for the running application: events are dropped and exit requests are only recorded,
// so a test can tell whether the command asked to quit without the test process ending.
class RecordingApp : public gx::AppHandle {
public:
    void emit(std::string_view, const gx::Json&) override {}
    void request_exit(int code) override { exit_codes.push_back(code); }
    std::vector<int> exit_codes;
};

using test_support::Answer;

// Runs uninstall_app in this process with the two registry files pointed at the test's folder.
struct Uninstall {
    // Each instance has a folder of its own, and neither list file exists until a test writes it,
    // so a missing list is the starting case.
    TempDir dir;
    fs::path user() const { return dir / "user.json"; }
    fs::path system() const { return dir / "system.json"; }
    Answer run(RecordingApp& app) const {
        // Set until the answer has come: the command may read them on a worker.
        test_support::ScopedEnv user_list("GANTRIX_USER_INSTALLED_PROGRAMS", user().string());
        test_support::ScopedEnv system_list("GANTRIX_SYSTEM_INSTALLED_PROGRAMS", system().string());
        gx::Runtime runtime;
        gx::Router router(runtime);
        gx::register_app_commands(router);
        auto responder = std::make_shared<test_support::RecordingResponder>();
        // The deleter does nothing because the app belongs to the test, usually as a local
        // variable. An ordinary shared_ptr would delete an object it does not own.
        std::shared_ptr<gx::AppHandle> handle(&app, [](gx::AppHandle*) {});
        gx::Request request{"uninstall_app", gx::Json::object(), responder, handle};
        EXPECT_TRUE(router.route(request));
        return responder->wait();
    }
};

// Builds the JSON text of an installed-programs list from pairs of name and command. An empty
// command leaves the UninstallString key out altogether, which differs from a key holding an empty
// string.
std::string entries(const std::vector<std::pair<std::string, std::string>>& list) {
    gx::Json doc = gx::Json::array();
    for (const auto& [name, command] : list) {
        gx::Json e = {{"DisplayName", name}};
        if (!command.empty()) e["UninstallString"] = command;
        doc.push_back(e);
    }
    return doc.dump();
}

TEST(AppInfo, UninstallWithoutAnEntryKeepsRunning) {
    // Near misses that must not count: the name in lower case, the name with a trailing space, and
    // the right name without an UninstallString.
    const std::vector<std::pair<std::string, std::string>> lookalikes = {
        {"zuzozirerod", "/bin/true"}, {"ZUZOZIREROD ", "/bin/true"}, {"ZUZOZIREROD", ""}};
    // The first pass has no list files at all. The second has the near misses in the user's file
    // and a system file that does not parse. Both must end in the same refusal with no exit
    // request.
    for (bool with_files : {false, true}) {
        Uninstall u;
        if (with_files) {
            write_file(u.user(), entries(lookalikes));
            write_file(u.system(), "{not json");
        }
        RecordingApp app;
        auto answer = u.run(app);
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.text, kNotInstalled);
        EXPECT_TRUE(app.exit_codes.empty());
    }
}

// The user's list is joined by hand from two texts: an open array of unusable entries, and the
// output of entries() with its leading "[" cut off by substr(1). The unusable ones are a bare
// number, a name that is not text, a missing command and a command that is not text, and the
// search has to step over them to the good one.
TEST(AppInfo, UninstallStartsTheRegisteredProgramWithItsArguments) {
    Uninstall u;
    const fs::path program = u.dir / "Program Files" / "un install.sh";
    write_recorder(program);
    const fs::path other = u.dir / "other" / "u.sh";
    write_recorder(other);
    // The first matching entry with an UninstallString wins, the user's file first.
    write_file(u.user(), R"([1,{"DisplayName":7},{"DisplayName":"ZUZOZIREROD"},{"DisplayName":"ZUZOZIREROD","UninstallString":3},)" +
                             entries({{"ZUZOZIREROD", " \"" + program.string() + "\" /SILENT  --mode=\"a\" "}}).substr(1));
    write_file(u.system(), entries({{"ZUZOZIREROD", other.string()}}));
    RecordingApp app;
    auto answer = u.run(app);
    EXPECT_TRUE(answer.ok) << answer.text;
    EXPECT_EQ(answer.text, "null");
    // Exactly one exit request, with code 0, is expected after a successful start.
    EXPECT_EQ(app.exit_codes, std::vector<int>{0});
    // The quoted path with spaces arrives as one word and the outer blanks are gone, while the
    // quotes in the later argument are kept as typed.
    EXPECT_EQ(wait_for(program.parent_path() / "argv.txt"), program.string() + "\n/SILENT\n--mode=\"a\"\n");
    // Checked after the user's program has left its record, so the system entry is known to have
    // been passed over.
    EXPECT_FALSE(fs::exists(other.parent_path() / "argv.txt"));

    // With no user entry the system file is searched.
    fs::remove(u.user());
    RecordingApp app2;
    EXPECT_TRUE(u.run(app2).ok);
    EXPECT_EQ(wait_for(other.parent_path() / "argv.txt"), other.string() + "\n");
}

// Here an entry is found but its program cannot be started, so the system's error text is expected
// instead of the not-installed refusal. The unquoted path breaks at the space and tries
// "/nonexistent", the blank command gives an empty program name, and the unclosed quote stays part
// of the name.
TEST(AppInfo, AFailedUninstallerStartIsReportedAndKeepsRunning) {
    for (std::string command : {std::string("/nonexistent dir/uninstall.sh /S"), std::string("   "),
                                std::string("\"/nonexistent/u.sh")}) {
        Uninstall u;
        write_file(u.user(), entries({{"ZUZOZIREROD", command}}));
        RecordingApp app;
        auto answer = u.run(app);
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.text, "No such file or directory") << command;
        EXPECT_TRUE(app.exit_codes.empty());
    }
}

// Goes through the separate invoke program, so it also covers what the in-process tests cannot:
// answers printed as JSON on standard output, failure texts on the error output, and exit codes.
TEST(AppInfo, InvokeAnswersVersionOpensFolderAndUninstalls) {
    TempDir dir;
    // Moves the application's data into the test's folder, so the tester's own data and program
    // list play no part.
    const std::string home = "XDG_DATA_HOME=" + (dir / "data").string();
    auto r = run_command({"/usr/bin/env", home, GANTRIX_INVOKE_PATH, "app_version"});
    EXPECT_EQ(r.out, "\"1.0.1\"\n");

    // The folder goes to the default handler, created first.
    write_recorder(dir / "bin" / "xdg-open");
    // The test's folder comes first, so its recorder is found in place of the real xdg-open. The
    // system folders must stay on the path because the recorder calls dirname and mv.
    const std::string path = "PATH=" + (dir / "bin").string() + ":/usr/bin:/bin";
    r = run_command({"/usr/bin/env", home, path, GANTRIX_INVOKE_PATH, "open_app_data_dir"});
    ASSERT_EQ(exit_code(r), 0) << r.err;
    EXPECT_EQ(r.out, "null\n");
    const fs::path folder = dir / "data" / "com.velmor.gantrix";
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(wait_for(dir / "bin" / "argv.txt"), (dir / "bin" / "xdg-open").string() + "\n" + folder.string() + "\n");

    // No entry: the failure text with exit code 1; an entry: null and exit code 0.
    const std::string none = "GANTRIX_SYSTEM_INSTALLED_PROGRAMS=" + (dir / "none.json").string();
    r = run_command({"/usr/bin/env", home, none, GANTRIX_INVOKE_PATH, "uninstall_app"});
    EXPECT_EQ(exit_code(r), 1);
    EXPECT_EQ(r.err, std::string(kNotInstalled) + "\n");
    const fs::path program = dir / "un inst" / "go.sh";
    write_recorder(program);
    // The user's list is placed at its default location under XDG_DATA_HOME this time, with no
    // variable naming the file, so the default path is tested as well.
    write_file(dir / "data" / "gantrix-installed-programs.json",
               entries({{"ZUZOZIREROD", "\"" + program.string() + "\" /SILENT"}}));
    r = run_command({"/usr/bin/env", home, none, GANTRIX_INVOKE_PATH, "uninstall_app"});
    EXPECT_EQ(exit_code(r), 0) << r.err;
    EXPECT_EQ(r.out, "null\n");
    EXPECT_EQ(wait_for(program.parent_path() / "argv.txt"), program.string() + "\n/SILENT\n");
}

}  // namespace
