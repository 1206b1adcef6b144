// Proves the test fixtures behave as later suites rely on.

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "test_support/fixture_process.hpp"
#include "test_support/paths.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"
#include "test_support/time_scale.hpp"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::FixtureError;
using test_support::FixtureProcess;
using test_support::TempDir;

namespace {

// The temporary stream is closed at the end of the statement, so a fixture process started or
// asked afterwards sees the full content.
void write_file(const fs::path& path, const std::string& data) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The name is passed as $0 instead of being pasted into the script, so the shell does not parse it
// as code.
bool has_program(const std::string& name) {
    return test_support::run_command({"sh", "-c", "command -v \"$0\" >/dev/null", name}, {}, test_support::scaled(5s)).exited_ok();
}

// ---------------------------------------------------------------- libcurl

struct Request {
    std::string url;
    std::string method = "GET";
    std::vector<std::string> headers;
    std::string body;
    std::string userpwd;
    std::string ca_file;  // empty: the system store only
    // Sets CURLOPT_NOBODY, without which curl would wait for the body that a HEAD reply announces
    // but does not carry.
    bool head = false;
    bool follow = false;
    // Stops curl from resolving /../ itself, so that such paths reach the server.
    bool path_as_is = false;
    long timeout_ms = 10000;
    // In seconds; 0 leaves the low-speed check off.
    long low_speed_time = 0;
};

struct Reply {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    // Raw header lines of each response in turn, status lines included, so a followed redirect
    // leaves two blocks here.
    std::string headers;
    double seconds = 0;

    // The value of the last response's header `name` (case-insensitive), or "".
    std::string header(const std::string& name) const {
        std::string value;
        std::istringstream in(headers);
        std::string line;
        while (std::getline(in, line)) {
            // A status line starts the next response, so a value from a redirect is forgotten and
            // the last response counts alone.
            if (line.rfind("HTTP/", 0) == 0) value.clear();
            const auto colon = line.find(':');
            // The comparison covers just the length of name, so the colon must also stand right
            // behind it; otherwise "Content" would match "Content-Length".
            if (colon == std::string::npos || strncasecmp(line.c_str(), name.c_str(), name.size()) != 0 ||
                colon != name.size()) {
                continue;
            }
            value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        }
        return value;
    }
};

// Serves both the body and the headers; target is the string set through WRITEDATA or HEADERDATA.
// Returning a number other than the bytes received makes curl abort the transfer.
size_t append_to(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Runs one request on a fresh handle, so no connection, cookie or option carries over between
// requests. The transfer result goes to code and the HTTP status to status, which stays 0 if no
// response line came.
Reply perform(const Request& req) {
    Reply reply;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    curl_slist* headers = nullptr;
    for (const auto& h : req.headers) headers = curl_slist_append(headers, h.c_str());

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!req.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, req.ca_file.c_str());
    // This changes just the method word. The way curl handles bodies is set by NOBODY and
    // POSTFIELDS below.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, req.method.c_str());
    if (req.head) curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    if (!req.body.empty()) {
        // curl does not copy this buffer; it stays valid because req outlives the transfer.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, req.body.c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(req.body.size()));
    }
    if (!req.userpwd.empty()) curl_easy_setopt(c, CURLOPT_USERPWD, req.userpwd.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, req.follow ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_PATH_AS_IS, req.path_as_is ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, req.timeout_ms);
    if (req.low_speed_time > 0) {
        // Below 1 byte per second for low_speed_time seconds, curl gives up with the same code as
        // for the total time limit.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, req.low_speed_time);
    }
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, append_to);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, append_to);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &reply.headers);

    const auto start = std::chrono::steady_clock::now();
    reply.code = curl_easy_perform(c);
    reply.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_slist_free_all(headers);
    return reply;
}

// ---------------------------------------------------------------- HTTPS server

class HttpsServerTest : public ::testing::Test {
protected:
    // One server and one directory serve the whole suite, so what a test writes there, such as the
    // release file, stays for the tests after it.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        const fs::path d = dir_->path();
        // The pattern shifts by one in each 256-byte block: index 0 gives 0, index 1 gives 7, and
        // index 256 gives 1793 & 0xff = 1. A range body taken 256 bytes off therefore differs from
        // the expected one.
        for (int i = 0; i < 70000; ++i) blob_.push_back(static_cast<char>((i * 7 + i / 256) & 0xff));
        write_file(d / "root" / "blob.bin", blob_);
        write_file(d / "root" / "shadowed.txt", "from the file");
        write_file(d / "root" / "sub" / "a.txt", "nested");
        write_file(d / "outside.txt", "must not be served");
        write_file(d / "bodies" / "manifest.json", R"({"latest":"1.2.3"})");
        // The routes cover the server's features: a fixed answer, a body file, a redirect, a
        // wildcard for method and path, a delay, a hold and a stall. Relative names such as
        // bodies/manifest.json and release are looked up in this directory.
        write_file(d / "routes.json", R"([
  {"method": "POST", "path": "/api/items", "status": 201,
   "headers": {"Content-Type": "application/json", "X-Test": "yes"}, "body": "{\"id\":7}"},
  {"path": "/manifest", "headers": {"Content-Type": "application/json"}, "body_file": "bodies/manifest.json"},
  {"path": "/shadowed.txt", "body": "from the route"},
  {"path": "/old", "redirect_to": "/sub/a.txt"},
  {"path": "/gone", "status": 410, "body": "gone"},
  {"method": "*", "path": "/any/*", "status": 202, "body": "prefix"},
  {"path": "/slow", "delay_ms": 300, "body": "late"},
  {"path": "/held", "hold_until": "release", "body": "released"},
  {"path": "/stall", "stall": true}
])");
        server_ = new FixtureProcess({(test_support::fixtures_dir() / "https_server.py").string(),
                                      "--certs", (d / "certs").string(), "--root", (d / "root").string(),
                                      "--routes", (d / "routes.json").string(), "--log",
                                      (d / "requests.jsonl").string(), "--port", "0"});
    }

    static void TearDownTestSuite() {
        // The server goes first, so that it is not left running on a directory that has been
        // removed.
        delete server_;
        delete dir_;
        server_ = nullptr;
        dir_ = nullptr;
    }

    static std::string url(const std::string& path, const std::string& host = "127.0.0.1") {
        return "https://" + host + ":" + std::to_string(server_->port()) + path;
    }

    // Trusts the CA the server made for this run; a test that wants a refusal clears ca_file.
    static Request get(const std::string& path) {
        Request r;
        r.url = url(path);
        r.ca_file = (dir_->path() / "certs" / "ca.pem").string();
        return r;
    }

    static inline TempDir* dir_ = nullptr;
    static inline FixtureProcess* server_ = nullptr;
    static inline std::string blob_;
};

TEST_F(HttpsServerTest, ServesFilesOnlyToClientsTrustingTheThrowawayCa) {
    // The host is checked against the certificate, so it has to name both the address and
    // localhost.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        Request req = get("/blob.bin");
        req.url = url("/blob.bin", host);
        const Reply r = perform(req);
        ASSERT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(r.body == blob_) << "body of " << r.body.size() << " bytes differs";
        EXPECT_EQ(r.header("Content-Length"), std::to_string(blob_.size()));
        EXPECT_EQ(r.header("Accept-Ranges"), "bytes");
    }

    Request untrusted = get("/blob.bin");
    untrusted.ca_file.clear();
    EXPECT_EQ(perform(untrusted).code, CURLE_PEER_FAILED_VERIFICATION);

    Request head = get("/sub/a.txt");
    head.method = "HEAD";
    head.head = true;
    const Reply h = perform(head);
    ASSERT_EQ(h.code, CURLE_OK) << curl_easy_strerror(h.code);
    EXPECT_EQ(h.status, 200);
    // "nested" has 6 bytes: HEAD announces the length GET would send and delivers none of them.
    EXPECT_EQ(h.header("Content-Length"), "6");
    EXPECT_TRUE(h.body.empty());
}

TEST_F(HttpsServerTest, AnswersSingleByteRanges) {
    const long n = static_cast<long>(blob_.size());
    const std::string total = "/" + std::to_string(n);
    struct Case {
        std::string range;
        long status;
        long first;   // expected body: blob_[first, first + length)
        long length;  // -1: no body check
        std::string content_range;
    };
    // n is 70000. "bytes=-5" asks for the last five bytes, 69995 to 69999. An end past the file is
    // cut to 69999, while a start at 70000 lies behind the last byte and gives 416. Several ranges
    // or an unknown unit are ignored, and the whole file comes with 200.
    const std::vector<Case> cases = {
        {"bytes=0-3", 206, 0, 4, "bytes 0-3" + total},
        {"bytes=1000-", 206, 1000, n - 1000, "bytes 1000-" + std::to_string(n - 1) + total},
        {"bytes=-5", 206, n - 5, 5, "bytes " + std::to_string(n - 5) + "-" + std::to_string(n - 1) + total},
        {"bytes=10-99999999", 206, 10, n - 10, "bytes 10-" + std::to_string(n - 1) + total},
        {"bytes=" + std::to_string(n - 1) + "-", 206, n - 1, 1,
         "bytes " + std::to_string(n - 1) + "-" + std::to_string(n - 1) + total},
        {"bytes=" + std::to_string(n) + "-", 416, 0, 0, "bytes */" + std::to_string(n)},
        {"bytes=0-1,5-6", 200, 0, n, ""},  // several ranges: the whole file
        {"pages=1-2", 200, 0, n, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        Request req = get("/blob.bin");
        req.headers = {"Range: " + c.range};
        const Reply r = perform(req);
        ASSERT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.header("Content-Range"), c.content_range);
        EXPECT_EQ(r.header("Content-Length"), std::to_string(c.length));
        EXPECT_TRUE(r.body == blob_.substr(static_cast<size_t>(c.first), static_cast<size_t>(c.length)))
            << "got " << r.body.size() << " bytes";
    }
}

TEST_F(HttpsServerTest, MissingFilesAndPathsOutsideTheRootAre404) {
    // /sub exists but is a directory. The last four point at outside.txt, two with plain dots and
    // two with percent-encoded dots or slash.
    for (const std::string path : {"/nope.bin", "/sub", "/../outside.txt", "/sub/../../outside.txt",
                                   "/%2e%2e/outside.txt", "/..%2foutside.txt"}) {
        SCOPED_TRACE(path);
        Request req = get(path);
        // Without this curl would collapse the dots and the request would no longer leave the
        // root.
        req.path_as_is = true;
        const Reply r = perform(req);
        ASSERT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
        EXPECT_EQ(r.status, 404);
        EXPECT_EQ(r.body.find("must not be served"), std::string::npos);
    }
}

TEST_F(HttpsServerTest, ScriptedRoutesComeBeforeFiles) {
    struct Case {
        std::string method;
        std::string path;
        bool follow;
        long status;
        std::string body;
        std::string header_name;
        std::string header_value;
    };
    // /shadowed.txt exists both as a route and as a file, and the route answers. /old is asked
    // twice: unfollowed it gives the 302 itself, followed it gives the file behind it. The last
    // row shows that the query is not part of the match.
    const std::vector<Case> cases = {
        {"POST", "/api/items", false, 201, R"({"id":7})", "X-Test", "yes"},
        {"GET", "/api/items", false, 404, "not found\n", "", ""},  // method must match
        {"GET", "/manifest", false, 200, R"({"latest":"1.2.3"})", "Content-Type", "application/json"},
        {"GET", "/shadowed.txt", false, 200, "from the route", "", ""},
        {"GET", "/old", false, 302, "", "Location", "/sub/a.txt"},
        {"GET", "/old", true, 200, "nested", "", ""},
        {"GET", "/gone", false, 410, "gone", "", ""},
        {"DELETE", "/any/thing?x=1", false, 202, "prefix", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.path + (c.follow ? " (following)" : ""));
        Request req = get(c.path);
        req.method = c.method;
        req.follow = c.follow;
        const Reply r = perform(req);
        ASSERT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        if (!c.header_name.empty()) {
            EXPECT_EQ(r.header(c.header_name), c.header_value);
        }
    }
}

TEST_F(HttpsServerTest, LogsEachRequestWithAllHeadersAndTheBody) {
    Request req = get("/api/items");
    req.method = "POST";
    req.userpwd = "alice:s3cret";
    req.headers = {"X-Trace: log-check-41"};
    req.body = "name=value&n=41";
    const Reply r = perform(req);
    ASSERT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);

    // The entry is written before the answer is sent.
    std::string entry;
    // The log is shared by the suite, so the entry is found through the text of its X-Trace
    // header.
    std::istringstream log(read_file(dir_->path() / "requests.jsonl"));
    for (std::string line; std::getline(log, line);) {
        if (line.find("log-check-41") != std::string::npos) entry = line;
    }
    ASSERT_FALSE(entry.empty()) << "no log entry for the request";
    EXPECT_NE(entry.find(R"("method": "POST")"), std::string::npos) << entry;
    EXPECT_NE(entry.find(R"("path": "/api/items")"), std::string::npos) << entry;
    EXPECT_NE(entry.find(R"("Authorization": "Basic YWxpY2U6czNjcmV0")"), std::string::npos) << entry;
    EXPECT_NE(entry.find(R"("X-Trace": "log-check-41")"), std::string::npos) << entry;
    EXPECT_NE(entry.find(R"("body": "name=value&n=41")"), std::string::npos) << entry;
}

TEST_F(HttpsServerTest, DelayedRouteAnswersAfterItsDelay) {
    const Reply r = perform(get("/slow"));
    ASSERT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
    EXPECT_EQ(r.body, "late");
    // The route waits 300 ms; the bound sits slightly below that to tolerate timer rounding.
    EXPECT_GE(r.seconds, 0.29);
}

TEST_F(HttpsServerTest, HeldRouteAnswersOnceItsFileExists) {
    Request early = get("/held");
    // The file does not exist yet, so the client's 800 ms limit ends this request. The release
    // below has to come after it.
    early.timeout_ms = 800;
    const Reply held = perform(early);
    EXPECT_EQ(held.code, CURLE_OPERATION_TIMEDOUT) << curl_easy_strerror(held.code);
    EXPECT_EQ(held.status, 0);  // not even the headers
    // A held request does not block the server.
    EXPECT_EQ(perform(get("/sub/a.txt")).body, "nested");
    write_file(dir_->path() / "release", "");
    const Reply r = perform(get("/held"));
    ASSERT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
    EXPECT_EQ(r.body, "released");
}

TEST_F(HttpsServerTest, StalledRouteRunsIntoTheClientTimeLimit) {
    Request low_speed = get("/stall");
    low_speed.low_speed_time = 1;
    Request total = get("/stall");
    total.timeout_ms = 800;
    // Both requests get headers and no end of body. One gives up after 1 second without data, the
    // other after 800 ms in total, and both report the same code.
    for (const auto& req : {low_speed, total}) {
        const Reply r = perform(req);
        EXPECT_EQ(r.code, CURLE_OPERATION_TIMEDOUT) << curl_easy_strerror(r.code);
        EXPECT_EQ(r.status, 200);  // the headers did come
        EXPECT_LT(r.seconds, 5.0);
    }
    // The stalled connections do not block the server.
    EXPECT_EQ(perform(get("/sub/a.txt")).body, "nested");
}

// ---------------------------------------------------------------- FixtureProcess

TEST(FixtureProcessTest, FailsClearlyWhenNoPortLineComes) {
    struct Case {
        std::vector<std::string> argv;
        std::vector<std::string> message_parts;
    };
    // The first child keeps running, so the start limit decides. The second ends early, and its
    // exit code is reported. The third prints a port above 65535 and one that is no number. The
    // fourth cannot be spawned at all.
    const std::vector<Case> cases = {
        {{"/bin/sh", "-c", "echo warming up; sleep 30"}, {"no \"PORT <n>\" line within 2000 ms", "warming up"}},
        {{"/bin/sh", "-c", "echo broken config; exit 3"}, {"exited with code 3", "broken config"}},
        {{"/bin/sh", "-c", "echo PORT 70000; echo PORT x"}, {"without printing", "PORT 70000"}},
        {{"/nonexistent/fixture"}, {"cannot start fixture", "No such file"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv.back());
        const auto start = std::chrono::steady_clock::now();
        try {
            FixtureProcess p(c.argv, 2000ms);
            ADD_FAILURE() << "started, port " << p.port();
        } catch (const FixtureError& e) {
            for (const auto& part : c.message_parts) {
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
            }
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, 6s);
    }
}

TEST(FixtureProcessTest, GivesPortAndLaterLines) {
    // exec replaces the shell with sleep, so SIGTERM ends the process being waited for and the
    // status shows the signal.
    FixtureProcess p({"/bin/sh", "-c", "echo noise; echo PORT 4242; echo '{\"a\": 1}'; exec sleep 30"});
    EXPECT_EQ(p.port(), 4242);
    EXPECT_EQ(p.wait_line(0, test_support::scaled(5s)), "{\"a\": 1}");
    EXPECT_THROW(p.wait_line(1, 100ms), FixtureError);
    EXPECT_EQ(p.lines(), std::vector<std::string>{"{\"a\": 1}"});
    const int status = p.stop();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

TEST(FixtureProcessTest, StopKillsAFixtureIgnoringSigtermAndItsChildren) {
    // An ignored signal stays ignored in children, so sleep survives SIGTERM as well. $! prints
    // its pid as the first line after the port.
    FixtureProcess p({"/bin/sh", "-c", "trap '' TERM; sleep 30 & echo PORT 1; echo $!; wait"});
    const pid_t child = static_cast<pid_t>(std::stoi(p.wait_line(0, test_support::scaled(5s))));
    const int status = p.stop();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // The child is gone, or a zombie waiting for init.
    std::string state;
    // The kill reaches the child, but it is reaped by another process, so its end is polled for up
    // to about 1 second.
    for (int i = 0; i < 100; ++i) {
        std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
        std::string text;
        std::getline(stat, text);
        // The state letter follows the command name in parentheses, which may itself hold a
        // parenthesis, hence the search from the end. A missing file leaves text empty and counts
        // as gone.
        const auto close = text.rfind(')');
        state = close == std::string::npos ? "gone" : text.substr(close + 2, 1);
        if (state == "gone" || state == "Z") break;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(state == "gone" || state == "Z") << "child state " << state;
}

TEST(RunCommandTest, CollectsOutputAndEnforcesItsTimeLimit) {
    // cat ends when its input is closed, so this also checks that run_command closes it after
    // writing.
    const auto ok = test_support::run_command({"/bin/sh", "-c", "cat; echo; exit 4"}, "fed in", test_support::scaled(5s));
    EXPECT_FALSE(ok.timed_out);
    EXPECT_EQ(ok.out, "fed in\n");
    EXPECT_TRUE(WIFEXITED(ok.status) && WEXITSTATUS(ok.status) == 4);

    const auto start = std::chrono::steady_clock::now();
    // The child gives up its output at once but keeps running, so the limit must also hold after
    // the output has ended.
    const auto slow = test_support::run_command({"/bin/sh", "-c", "echo begun; exec >/dev/null; sleep 30"}, {}, 300ms);
    EXPECT_TRUE(slow.timed_out);
    EXPECT_EQ(slow.out, "begun\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(TempDirTest, RemovesItsTreeOnDestruction) {
    fs::path where;
    {
        TempDir d;
        where = d.path();
        write_file(d / "a" / "b.txt", "x");
        EXPECT_TRUE(fs::is_directory(where));
        // The move hands over the tree: the path stays the same, and the tree is gone once both
        // objects have been destroyed.
        TempDir moved(std::move(d));
        EXPECT_EQ(moved.path(), where);
    }
    EXPECT_FALSE(fs::exists(where));
}

// ---------------------------------------------------------------- sshd

TEST(SshdFixtureTest, ListensAndSpeaksSsh) {
    // A missing prerequisite fails the test instead of skipping it, so an incomplete setup cannot
    // pass for a full run.
    if (geteuid() != 0) GTEST_FAIL() << "the sshd fixture needs root (it creates a test user); ./test runs as root";
    if (access("/usr/sbin/sshd", X_OK) != 0) GTEST_FAIL() << "/usr/sbin/sshd is not installed (scripts/install-deps installs it)";

    FixtureProcess sshd({(test_support::fixtures_dir() / "sshd.py").string()});
    // The line after PORT is one JSON object with what a client needs to log in; it is searched as
    // text, so the spacing after the colons matters.
    const std::string info = sshd.wait_line(0, test_support::scaled(10s));
    EXPECT_EQ(info.front(), '{') << info;
    for (const std::string& key : std::vector<std::string>{
             "\"known_hosts_line\": \"[127.0.0.1]:" + std::to_string(sshd.port()) + " ssh-ed25519 ",
          "\"user\": \"gantrix-test\"", "\"password\": ", "\"rsa_pem\": ", "\"pkcs8\": "}) {
        EXPECT_NE(info.find(key), std::string::npos) << key << " missing in " << info;
    }

    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    timeval limit{static_cast<time_t>(test_support::scaled(5s).count() / 1000), 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(sshd.port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
    // One byte is read at a time until the line break, so nothing behind the banner line is
    // consumed; 255 characters are the upper bound.
    std::string banner;
    char ch = 0;
    while (banner.size() < 255 && read(fd, &ch, 1) == 1 && ch != '\n') banner += ch;
    close(fd);
    EXPECT_EQ(banner.rfind("SSH-2.0-", 0), 0u) << "banner: " << banner;
}

// ---------------------------------------------------------------- keyring

TEST(WithKeyringTest, GivesAnUnlockedSecretService) {
    for (const char* tool : {"dbus-run-session", "gnome-keyring-daemon", "secret-tool"}) {
        if (!has_program(tool)) GTEST_FAIL() << tool << " is not installed (scripts/install-deps installs it)";
    }
    // The steps are joined with &&, so one failure shows in the exit code. store reads the secret
    // from standard input, and lookup prints it without a newline, so the echo continues the same
    // line with " ready=1".
    const auto r = test_support::run_command(
        {(test_support::fixtures_dir() / "with-keyring").string(), "sh", "-c",
         "secret-tool store --label=check service gantrix-fixture-check user u1 &&"
         " secret-tool lookup service gantrix-fixture-check user u1 &&"
         " echo \" ready=$GANTRIX_KEYRING_READY\""},
        "s3cret", test_support::scaled(20s));
    EXPECT_TRUE(r.exited_ok()) << "status " << r.status << (r.timed_out ? " (timed out)" : "");
    EXPECT_EQ(r.out, "s3cret ready=1\n");
}

}  // namespace
