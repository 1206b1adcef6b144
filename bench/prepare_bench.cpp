// Bytes and requests of a version preparation against a loopback HTTPS server, beside the
// archive's size, the wanted entries' compressed sizes and its fair peer: curl of the whole
// archive to a file, then unzip of the same entries to disk (medians of five alternated runs).
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/json.hpp"
#include "result.hpp"
#include "mc_assets/client_jar.hpp"
#include "mc_assets/prepare.hpp"
#include "test_support/fixture_process.hpp"
#include "test_support/paths.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"
#include "zip_writer.hpp"

namespace fs = std::filesystem;
using gx::Json;

namespace {

// Fills the text from a linear congruential generator whose 32-bit state wraps, so a given seed
// gives the same bytes in each run of the program. Each character takes the state's top eight
// bits, because the low bits of such a generator repeat after few steps. Seed 1 becomes 0x41C67EA6
// first, so the text starts with 0x41. Bytes this irregular leave a compressor little to gain.
std::string noise(std::uint32_t seed, std::size_t size) {
    std::string out(size, '\0');
    for (auto& c : out) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    return out;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, and the
// server can read it complete as soon as this returns.
void write_all(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << data;
}

// Laid out like a game client: code first, then the assets in name order, then game data.
std::vector<zip_writer::Entry> client() {
    // Holds 16,422 entries in all. Each generated one takes its own seed from s, so no entry is a
    // copy of another; the order of the calls also fixes the archive's layout and with it the gaps
    // between wanted entries.
    std::vector<zip_writer::Entry> e;
    std::uint32_t s = 1;
    for (int i = 0; i < 3000; ++i) e.push_back({"net/game/C" + std::to_string(i) + ".class", noise(s++, 5000)});
    for (int i = 0; i < 1000; ++i) e.push_back({"assets/minecraft/blockstates/b" + std::to_string(i) + ".json", noise(s++, 500)});
    // These 120 languages are about 4.8 MB that the peer's unzip list leaves out, and they lie
    // between the blockstates and en_us.json, which the list does name.
    for (int i = 0; i < 120; ++i) e.push_back({"assets/minecraft/lang/l" + std::to_string(i) + ".json", noise(s++, 40000)});
    e.push_back({"assets/minecraft/lang/en_us.json", noise(s++, 40000)});
    for (int i = 0; i < 2000; ++i) e.push_back({"assets/minecraft/models/block/m" + std::to_string(i) + ".json", noise(s++, 300)});
    for (int i = 0; i < 1000; ++i) e.push_back({"assets/minecraft/models/item/i" + std::to_string(i) + ".json", noise(s++, 200)});
    for (int i = 0; i < 100; ++i) e.push_back({"assets/minecraft/particles/p" + std::to_string(i) + ".json", noise(s++, 200)});
    for (int i = 0; i < 200; ++i) e.push_back({"assets/minecraft/shaders/s" + std::to_string(i) + ".json", noise(s++, 3000)});
    for (int i = 0; i < 4000; ++i) e.push_back({"assets/minecraft/textures/block/t" + std::to_string(i) + ".png", noise(s++, 2000)});
    for (int i = 0; i < 5000; ++i) e.push_back({"data/minecraft/recipe/r" + std::to_string(i) + ".json", noise(s++, 1000)});
    e.push_back({"version.json", R"({"pack_version":{"resource_major":64,"resource_minor":1}})"});
    return e;
}

}  // namespace

int main() {
    // Declared before the server, so both folders are destroyed after it.
    test_support::TempDir certs, web;
    std::string zip = zip_writer::make_zip(client());
    write_all(web / "root/v/b.jar", zip);
    write_all(web / "routes.json", "[]");
    // PREPARE_BENCH_RATE: bytes a second the server sends at most (a link slower than loopback).
    const char* rate_env = std::getenv("PREPARE_BENCH_RATE");
    // Unset and empty both become "0", the value the reports below read as no limit.
    std::string rate = rate_env && *rate_env ? rate_env : "0";
    // Port 0 lets the system pick a free port, so the address can be built only after the server
    // is up.
    test_support::FixtureProcess server({"python3", (test_support::fixtures_dir() / "https_server.py").string(), "--certs",
                                         certs.path().string(), "--root", (web / "root").string(), "--log",
                                         (web / "log.jsonl").string(), "--port", "0", "--rate", rate});
    std::string base = "https://127.0.0.1:" + std::to_string(server.port());
    std::string ca = (certs.path() / "ca.pem").string();
    // The two documents carry the server's port, so they are written only now. They form a chain:
    // m.json leads to b.json, and b.json to the archive with its size.
    write_all(web / "root/v/b.json", Json{{"downloads", {{"client", {{"url", base + "/v/b.jar"}, {"size", zip.size()}}}}}}.dump());
    // The extra pair of braces makes "versions" an array holding one object.
    write_all(web / "root/m.json", Json{{"versions", {{{"id", "b"}, {"url", base + "/v/b.json"}}}}}.dump());

    // What the archive holds of wanted data.
    std::size_t eocd = zip.size() - 22;
    std::uint64_t cd_size = gx::mc_assets::read_u32_at(zip, eocd + 12);
    std::uint64_t cd_off = gx::mc_assets::read_u32_at(zip, eocd + 16);
    std::uint64_t wanted = 0, wanted_with_headers = 0;
    auto entries = gx::mc_assets::parse_central_directory(std::string_view(zip).substr(cd_off, cd_size));
    for (const auto& en : entries) {
        if (!gx::mc_assets::is_wanted_client_entry(en.name)) continue;
        wanted += en.compressed_size;
        // A local header is 30 fixed bytes plus the name: for
        // assets/minecraft/textures/block/t0.png, 30 + 38 = 68 bytes beside the data. Extra fields
        // are not counted.
        wanted_with_headers += en.compressed_size + 30 + en.name.size();
    }

    // RUNS preparations, each into an empty cache, alternated with the peer's runs; the medians count.
    const int RUNS = 5;
    std::vector<double> prepare_runs, curl_runs, peer_runs;
    std::uint64_t bytes = 0, requests = 0;
    bool peer_ok = true;
    // Lines of the server's log already read by earlier runs; the log spans the whole program, not
    // one run.
    std::size_t log_lines = 0;
    for (int run = 0; run < RUNS; ++run) {
        test_support::TempDir cache;
        gx::mc_assets::PrepareContext ctx{cache / "mc-assets", base + "/m.json", gx::HttpClient({10, 30, 60}, ca),
                                          gx::HttpClient({10, 30, 0}, ca), {}};
        auto t0 = std::chrono::steady_clock::now();
        // Only the first run prints its phases, and setting the variable to anything, even
        // nothing, turns this on. The callback copies t0, so its times count from the same start
        // as the run's figure, which then includes the printing.
        if (std::getenv("PREPARE_BENCH_PHASES") && run == 0) {
            ctx.progress = [t0](const Json& p) {
                double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                std::printf("%9.1f ms  %s\n", ms, gx::to_json_text(p).c_str());
            };
        }
        gx::mc_assets::prepare_version(ctx, "b");
        // The clock is read before the log is opened, so parsing the log costs the preparation
        // nothing.
        prepare_runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());

        // The archive's bytes and requests of this run (the log's lines since the last).
        std::uint64_t run_bytes = 0, run_requests = 0;
        std::ifstream log(web / "log.jsonl");
        std::size_t n = 0;
        for (std::string line; std::getline(log, line); ++n) {
            if (n < log_lines) continue;
            Json j = Json::parse(line);
            // Requests for m.json and b.json are left out: the figure is about the archive alone.
            if (j["path"] != "/v/b.jar") continue;
            ++run_requests;
            unsigned long long first = 0, last = 0;
            std::string range = j["headers"].value("Range", "");
            // Both ends of a range are inclusive, hence the + 1: bytes=100-199 is 100 bytes. What
            // counts is the range asked for, and a request without a closed range adds no bytes.
            if (std::sscanf(range.c_str(), "bytes=%llu-%llu", &first, &last) == 2) run_bytes += last - first + 1;
        }
        log_lines = n;
        // The most any run moved.
        if (run_bytes > bytes) { bytes = run_bytes; requests = run_requests; }

        // The peer writes what the preparation writes: the archive, then the wanted entries to disk.
        test_support::TempDir peer;
        // One start serves both peer figures: curl_runs stops after the download, peer_runs goes
        // on through unzip and so contains it.
        auto t1 = std::chrono::steady_clock::now();
        auto curl = test_support::run_command(
            {"curl", "-sS", "--cacert", ca, "-o", (peer / "b.jar").string(), base + "/v/b.jar"}, {}, std::chrono::seconds(120));
        curl_runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count());
        auto unzip = test_support::run_command({"unzip", "-q", "-o", (peer / "b.jar").string(), "version.json",
                                                "assets/minecraft/lang/en_us.json", "assets/minecraft/textures/*",
                                                "assets/minecraft/models/block/*", "assets/minecraft/blockstates/*",
                                                "assets/minecraft/particles/*", "-d", (peer / "out").string()},
                                               {}, std::chrono::seconds(120));
        peer_runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count());
        // Stays false after one failed step, and the time goal then counts as missed: a peer that
        // stopped early would look fast.
        peer_ok = peer_ok && curl.exited_ok() && unzip.exited_ok();
    }
    // Takes a copy, so that sorting leaves the caller's list in run order for the listing. The
    // list must not be empty; of five values index 2 is the middle one.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // Turns milliseconds into seconds with two digits: 1234 and 987 give "1.23, 0.99 s".
    auto listed = [](const std::vector<double>& v) {
        std::string out;
        for (double ms : v) out += (out.empty() ? "" : ", ") + fixed(ms / 1000, 2);
        return out + " s";
    };
    double prepare_ms = median(prepare_runs), curl_ms = median(curl_runs), peer_ms = median(peer_runs);

    // Local headers are not in the sum, so they and any unwanted bytes inside the ranges must fit
    // into the five per cent.
    double goal = 1.05 * static_cast<double>(wanted + cd_size);
    std::printf("link                              %12s\n",
                rate == "0" ? "loopback, no limit" : (rate + " bytes/s").c_str());
    std::printf("archive size                      %12zu bytes, %zu entries\n", zip.size(), entries.size());
    std::printf("central directory                 %12llu bytes\n", static_cast<unsigned long long>(cd_size));
    std::printf("wanted entries (compressed)       %12llu bytes\n", static_cast<unsigned long long>(wanted));
    std::printf("wanted entries with local headers %12llu bytes\n", static_cast<unsigned long long>(wanted_with_headers));
    std::printf("transferred by the preparation    %12llu bytes in %llu requests (goal <= %.0f: %s)\n",
                static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(requests), goal,
                bytes <= goal ? "met" : "missed");
    std::printf("preparation (median of %d)        %12.1f ms (%s)\n", RUNS, prepare_ms, listed(prepare_runs).c_str());
    std::printf("whole archive with curl to a file %12.1f ms (%s)\n", curl_ms, listed(curl_runs).c_str());
    std::printf("curl, then unzip of the same entries %9.1f ms (%s)%s (goal: preparation no slower: %s)\n", peer_ms, listed(peer_runs).c_str(),
                peer_ok ? "" : " (a peer step failed)", peer_ok && prepare_ms <= peer_ms ? "met" : "missed");

    const double MB = 1e6;
    // Bytes a second become megabits: 12500000 * 8 / 1e6 is 100 Mbit/s. The rate must be text that
    // std::stod can read, or it throws.
    std::string link = rate == "0" ? "on unlimited loopback" : "over a " + fixed(std::stod(rate) * 8 / 1e6, 0) + " Mbit/s link";
    // A run with a limited rate reports only its time, under a label that names the link.
    if (rate == "0") {
        bench_result("version preparation, " + fixed(zip.size() / MB, 1) + " MB client archive: bytes transferred",
                     "≤ 1.05 × (wanted + directory) = " + fixed(goal / MB, 2) + " MB",
                     fixed(bytes / MB, 2) + " MB in " + std::to_string(requests) + " requests", bytes <= goal,
                     "whole archive " + fixed(zip.size() / MB, 1) + " MB");
    }
    bench_result("the same, time " + link + " (median of " + std::to_string(RUNS) + ")", "no slower than curl + unzip",
                 fixed(prepare_ms / 1000, 2) + " s", peer_ok && prepare_ms <= peer_ms,
                 "curl " + fixed(curl_ms / 1000, 2) + " s + unzip = " + fixed(peer_ms / 1000, 2) + " s; runs " +
                     listed(prepare_runs) + ", peer " + listed(peer_runs));
    // A missed goal does not change the exit status; it shows only in the printed lines.
    return 0;
}
