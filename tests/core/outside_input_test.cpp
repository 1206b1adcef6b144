// JSON and bodies from outside the program through the real runner: nesting and size limits
// answer a clear text, never a signal, and the process stays near the cap.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>

#include "core/json.hpp"
#include "test_support/files.hpp"
#include "test_support/fixture_process.hpp"
#include "test_support/paths.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"
#include "test_support/time_scale.hpp"

namespace {

namespace fs = std::filesystem;
using gx::Json;

// Gives `depth` opening brackets and then as many closing ones, so nested(3) is "[[[]]]" and
// nested(0) is an empty string.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct Outcome {
    int code = -1;  // exit code; -1: killed by a signal or timed out
    std::string out, err;
    // Stays 0 when the output holds no PEAK line, as after a timeout that ended the wrapper before
    // its print.
    long peak_kib = 0;
};

// A loopback HTTPS server with scripted routes and the runner pointed at it.
class OutsideInput : public ::testing::Test {
protected:
    test_support::TempDir dir;
    std::unique_ptr<test_support::FixtureProcess> server;

    // The route list has to be on disk before the server starts, since its path goes on the
    // server's command line. It begins empty and serve() replaces it later. Port 0 lets the system
    // pick a free port, which base() then asks the server for.
    void SetUp() override {
        routes(Json::array());
        server = std::make_unique<test_support::FixtureProcess>(std::vector<std::string>{
            (test_support::fixtures_dir() / "https_server.py").string(), "--certs", (dir / "certs").string(),
            "--routes", (dir / "routes.json").string(), "--port", "0"});
    }
    void routes(const Json& list) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the rename. The rename swaps the finished list in one step, so a reader of
        // routes.json meets the old list or the new one, not half of one.
        std::ofstream(dir / "routes.tmp") << list.dump();
        fs::rename(dir / "routes.tmp", dir / "routes.json");
    }
    // One route answering GET `path` with `body` (or the body file) and optional filler.
    void serve(const std::string& path, const std::string& body, Json extra = Json::object()) {
        // The body is written before the route that names it. The same file and a one-element list
        // are used again, so a call replaces what the previous call served.
        test_support::write_file(dir / "bodies" / "body", body);
        Json r = {{"path", path}, {"status", 200}, {"body_file", (dir / "bodies/body").string()}};
        // Keys in `extra` are set last, so one that repeats a basic key such as "status" wins.
        for (auto& [k, v] : extra.items()) r[k] = v;
        routes(Json::array({r}));
    }
    std::string base() const { return "https://127.0.0.1:" + std::to_string(server->port()); }

    // The runner under a wrapper that reports the child's peak resident size on its last line.
    Outcome invoke(const std::vector<std::string>& args) {
        // Python's subprocess gives a negative return code for a child ended by a signal, and the
        // last line turns it into a plain exit code: signal 11 arrives as -11 and leaves as 128 +
        // 11 = 139. The env command replaces itself with the runner, so the runner is the
        // wrapper's direct child. Linux reports ru_maxrss in KiB.
        std::vector<std::string> argv{
            "/usr/bin/python3", "-c",
            "import resource,subprocess,sys\n"
            "r=subprocess.run(sys.argv[1:])\n"
            "print('PEAK', resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n"
            "sys.exit(r.returncode if r.returncode >= 0 else 128 - r.returncode)\n",
            "/usr/bin/env", "XDG_DATA_HOME=" + dir.path().string(), "GANTRIX_MANIFEST_HOST=" + base(),
            "GANTRIX_SHOP_API_BASE=" + base(), "GANTRIX_CA_FILE=" + (dir / "certs/ca.pem").string(),
            "GANTRIX_SHOP_TIMEOUT_SECONDS=20", GANTRIX_INVOKE_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        auto r = test_support::run_command(argv, {}, test_support::scaled(std::chrono::seconds(60)));
        Outcome o;
        if (!r.timed_out && WIFEXITED(r.status)) o.code = WEXITSTATUS(r.status);
        o.out = r.out;
        o.err = r.err;
        // Searching from the end finds the wrapper's own line even if the runner printed the same
        // word earlier.
        auto at = o.out.rfind("PEAK ");
        if (at != std::string::npos) {
            o.peak_kib = std::stol(o.out.substr(at + 5));
            o.out.erase(at);
        }
        while (!o.err.empty() && o.err.back() == '\n') o.err.pop_back();
        while (!o.out.empty() && o.out.back() == '\n') o.out.pop_back();
        return o;
    }
};

TEST_F(OutsideInput, DeeplyNestedJsonIsRefusedWithATextNeverASignal) {
    struct Row {
        const char* what;
        std::string path;  // served path; empty: the runner's own argument
        const char* command;
        std::string before, after;  // around the nested value
        std::size_t depth;
        std::string answer;  // expected stdout when it passes, else empty
        std::string error;   // expected stderr (prefix) when it fails
    };
    const std::string manifest = "/mc/game/version_manifest_v2.json";
    const std::string deep = "JSON nested deeper than 512 levels at line 1, column ";
    // The expected columns follow from the text before the nested value. The outer object is level
    // 1, so the 512th bracket opens level 513 and is refused: {"latest": has 10 characters, which
    // gives 10 + 512 = 522, the longer start has 24 and gives 536, and {"a": has 5 and gives 517.
    const std::vector<Row> rows = {
        {"manifest, next key after it", manifest, "rp_list_mc_versions", R"({"latest":)", R"(,"versions":[]})", 50000,
         "", "Nieprawidłowa odpowiedź manifestu wersji: " + deep + "522"},
        {"manifest, nested value last", manifest, "rp_list_mc_versions", R"({"versions":[],"latest":)", "}", 50000, "",
         "Nieprawidłowa odpowiedź manifestu wersji: " + deep + "536"},
        {"manifest, 20,000 levels", manifest, "rp_list_mc_versions", R"({"latest":)", R"(,"versions":[]})", 20000, "",
         "Nieprawidłowa odpowiedź manifestu wersji: " + deep + "522"},
        {"manifest within the limit", manifest, "rp_list_mc_versions", R"({"latest":)", R"(,"versions":[]})", 500,
         "[]", ""},
        {"catalogue, next key after it", "/api/catalog", "shop_catalog", R"({"individualPlugins":)",
         R"(,"packages":[]})", 50000, "", "error decoding response body"},
        {"runner argument, next key after it", "", "dev_echo", R"({"a":)", R"(,"b":1})", 50000, "",
         "invalid JSON arguments: " + deep + "517"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string text = row.before + nested(row.depth) + row.after;
        std::vector<std::string> args{row.command};
        // A row without a path hands the text to the runner directly. Linux limits a single
        // argument to 128 KiB, which 50,000 levels, or 100,000 brackets, still fit.
        if (row.path.empty()) {
            args.push_back(text);
        } else {
            serve(row.path, text, {{"headers", {{"Content-Type", "application/json"}}}});
        }
        Outcome o = invoke(args);
        ASSERT_NE(o.code, -1) << "ended by a signal or timed out: " << o.err;
        // A runner ended by a signal shows up here, through the wrapper's 128 and more. The check
        // above catches the wrapper itself ending that way, or the time limit.
        EXPECT_LT(o.code, 128) << "ended by signal " << o.code - 128;
        if (!row.answer.empty()) {
            EXPECT_EQ(o.code, 0) << o.err;
            EXPECT_EQ(o.out, row.answer);
        } else {
            EXPECT_NE(o.code, 0);
            EXPECT_EQ(o.err.rfind(row.error, 0), 0u) << o.err.substr(0, 300);
        }
    }
}

TEST_F(OutsideInput, ABodyOverItsCapFailsEarlyAndMemoryStaysNearTheCap) {
    struct Row {
        const char* what;
        std::string path;
        const char* command;
        bool announce;
        std::string error;
    };
    // The ull suffix makes the shift 64 bits wide; 3 << 30 does not fit a 32-bit int.
    const std::uint64_t huge = 3ull << 30;  // 3 GiB of spaces after a valid start
    const std::vector<Row> rows = {
        {"manifest, length announced", "/mc/game/version_manifest_v2.json", "rp_list_mc_versions", true,
         "Nieprawidłowa odpowiedź manifestu wersji: the reply is larger than 32 MiB"},
        {"manifest, length unknown", "/mc/game/version_manifest_v2.json", "rp_list_mc_versions", false,
         "Nieprawidłowa odpowiedź manifestu wersji: the reply is larger than 32 MiB"},
        {"catalogue, length unknown", "/api/catalog", "shop_catalog", false,
         "Błąd połączenia z serwerem sklepu: the reply is larger than 32 MiB"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        serve(row.path, R"({"versions":[)", {{"filler", {{"bytes", huge}, {"announce", row.announce}}}});
        Outcome o = invoke({row.command});
        ASSERT_NE(o.code, -1) << o.err;
        EXPECT_EQ(o.err, row.error);
        // 163,840 KiB is five times the 32 MiB cap, which leaves room for the process itself, yet
        // is only about a twentieth of the 3 GiB on offer.
        EXPECT_LT(o.peak_kib, 160 * 1024) << "peak resident size " << o.peak_kib << " KiB";
    }
    // Just under the cap still parses.
    std::string body = R"({"versions":[{"id":"1.0","type":"release","url":"x"}]})";
    // The body has 54 bytes, so the filler is 33,554,378 bytes and the two come to 33,554,432,
    // exactly 32 MiB.
    serve("/mc/game/version_manifest_v2.json", body, {{"filler", {{"bytes", (32ull << 20) - body.size()}}}});
    Outcome ok = invoke({"rp_list_mc_versions"});
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_EQ(ok.out, R"([{"id":"1.0","version_type":"release"}])");
}

}  // namespace
