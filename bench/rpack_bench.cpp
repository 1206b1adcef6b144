// Resource-pack benchmarks, each beside its peer in the same run:
//   - the atlas build of a category of 1,000 PNG files on all logical processors and on one thread;
//   - ZIP export of a 2,000-file pack beside `zip -r -6`, and its import beside `unzip`.
// Prints one line per measure; medians of RPACK_BENCH_RUNS runs (default 5).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "result.hpp"
#include "resourcepack/pack_zip.hpp"
#include "resourcepack/png.hpp"
#include "resourcepack/textures.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The temporary stream closes the file at the end of its statement, before the path is used again.
void write_file(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << data;
}

// A texture with some structure (so it compresses like a real one) and noise.
std::string texture(std::uint32_t w, std::uint32_t h, std::mt19937& rng) {
    gx::rp::Image img(w, h);
    std::uniform_int_distribution<int> noise(0, 40);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            // Pixels lie row by row, four bytes each: at width 16, x = 2 and y = 1 start at (16 +
            // 2) * 4 = 72. Widening y first keeps the product out of 32-bit arithmetic.
            auto* p = &img.rgba[(std::size_t(y) * w + x) * 4];
            // The cast keeps the low eight bits, so the ramps wrap round: x = 63 gives 441, stored
            // as 185 before noise. The noise is drawn for two channels only; blue and alpha depend
            // on the position alone.
            p[0] = static_cast<std::uint8_t>(x * 7 + noise(rng));
            p[1] = static_cast<std::uint8_t>(y * 5 + noise(rng));
            p[2] = static_cast<std::uint8_t>((x ^ y) * 3);
            p[3] = (x + y) % 9 == 0 ? 0 : 255;
        }
    return gx::rp::encode_png(img);
}

// Runs setup before each timing and outside it; a null setup is skipped. runs must be at least 1,
// and an even count takes the upper of the two middle times, index 2 of 4.
double median_ms(int runs, const std::function<void()>& setup, const std::function<void()>& body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (setup) setup();
        auto t0 = Clock::now();
        body();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Quotes a path for the shell, so spaces in it do not split the argument; the path itself must
// hold no single quote.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Ends the whole benchmark on a non-zero status, so the time of a failed command never reaches a
// median.
void run(const std::string& cmd) {
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", cmd.c_str());
        std::exit(1);
    }
}

}  // namespace

int main() {
    int runs = 5;
    // std::atoi gives 0 for text that is no number, and the lower bound turns that, like a
    // negative count, into one run.
    if (const char* r = std::getenv("RPACK_BENCH_RUNS")) runs = std::max(1, std::atoi(r));
    // The process id keeps two benchmarks running at once out of each other's files.
    fs::path base = fs::temp_directory_path() / ("rpack_bench." + std::to_string(::getpid()));
    fs::create_directories(base);
    // A fixed seed makes the textures the same in each run of the program, as long as the calls to
    // texture() keep their order.
    std::mt19937 rng(42);

    // ---- atlas: 1,000 textures, sizes as in a game's block category
    fs::path version = base / "version";
    fs::path category = version / "assets/minecraft/textures/block";
    const std::uint32_t sizes[][2] = {{16, 16}, {16, 16}, {16, 16}, {16, 16}, {32, 32}, {16, 64}, {64, 64}, {48, 48}};
    for (int i = 0; i < 1000; ++i) {
        // The table is walked 125 times: 500 textures of 16 x 16 and 125 of each other size.
        auto [w, h] = std::pair{sizes[i % 8][0], sizes[i % 8][1]};
        std::string name = "t" + std::to_string(i);
        write_file(category / (name + ".png"), texture(w, h, rng));
        // Only 16 x 64 is taller than wide, so 125 textures get an animation file beside them.
        if (h > w) write_file(category / (name + ".png.mcmeta"), "{\"animation\":{}}");
    }
    unsigned cores = gx::rp::atlas_thread_count();
    auto build = [&](unsigned threads) { gx::rp::build_texture_atlas(version / "assets", "block", version, threads); };
    build(cores);  // warm the page cache
    double one = median_ms(runs, nullptr, [&] { build(1); });
    double all = median_ms(runs, nullptr, [&] { build(cores); });
    // For example, 800 ms on one thread and 125 ms on all is 6.4, which meets the goal of 5.6 on 8
    // cores.
    double speedup = one / all;
    std::vector<std::string> names;
    // The names are collected once, outside the timing, so the two decoding figures leave out the
    // folder scan that yields them.
    gx::rp::collect_png_files(category, category, names);
    // The same loading step runs over the same names with one thread and with all, which shows how
    // decoding scales apart from the rest of the build. These figures are printed but get no
    // result line.
    std::function<std::optional<gx::rp::LoadedTexture>(const std::string&)> step = [&](const std::string& n) {
        return gx::rp::load_texture_image(category, n);
    };
    double dec_one = median_ms(runs, nullptr, [&] { gx::rp::rpack_parallel_chunks(names, step, 1); });
    double dec_all = median_ms(runs, nullptr, [&] { gx::rp::rpack_parallel_chunks(names, step, cores); });
    std::printf("atlas decoding and fitting alone: %u threads %.1f ms, 1 thread %.1f ms, speed-up %.2f\n", cores, dec_all,
                dec_one, dec_one / dec_all);
    std::printf("atlas 1000 PNG: %u threads %.1f ms, 1 thread %.1f ms, speed-up %.2f (goal >= %.1f)\n", cores, all, one,
                speedup, 0.7 * cores);
    bench_result("atlas build, 1,000 PNG files, all " + std::to_string(cores) + " threads vs one",
                 "≥ 0.7 × cores = " + fixed(0.7 * cores, 1) + " ×", fixed(all, 1) + " ms (" + fixed(speedup, 2) + " ×)",
                 speedup >= 0.7 * cores, "one thread " + fixed(one, 1) + " ms");

    // ---- ZIP: a 2,000-file pack (textures and JSON models)
    fs::path pack = base / "pack";
    for (int i = 0; i < 2000; ++i) {
        if (i % 2 == 0) {
            // Heights are 16, 32 or 48 by i % 3: i = 4 gives 32.
            write_file(pack / "assets/minecraft/textures/item" / ("i" + std::to_string(i) + ".png"), texture(16, 16 + 16 * (i % 3), rng));
        } else {
            std::string json = "{\n  \"parent\": \"item/generated\",\n  \"textures\": {\n    \"layer0\": \"item/i" +
                               std::to_string(i) + "\"\n  },\n  \"display\": {\"gui\": {\"rotation\": [30, 225, 0]}}\n}\n";
            // Odd numbers only, so each of the 20 folders, 0 to 19, gets 50 models.
            write_file(pack / "assets/minecraft/models/item" / (std::to_string(i / 100)) / ("m" + std::to_string(i) + ".json"), json);
        }
    }
    write_file(pack / "pack.png", texture(64, 64, rng));
    write_file(pack / "pack.mcmeta", "{\"pack\":{\"pack_format\":46,\"description\":\"bench\"}}");
    fs::path ours_zip = base / "ours.zip", theirs_zip = base / "theirs.zip";
    double ours_export = median_ms(runs, nullptr, [&] { gx::rp::export_pack_zip(pack, ours_zip); });
    // zip updates an archive it finds, so the old one is removed before each run, outside the
    // timing, to make it a full export.
    double zip_export = median_ms(runs, [&] { fs::remove(theirs_zip); },
                                  [&] { run("cd " + quoted(pack) + " && zip -q -r -6 " + quoted(theirs_zip) + " ."); });
    std::printf("zip export 2000 files: ours %.1f ms (%ju bytes), zip -r -6 %.1f ms (%ju bytes)\n", ours_export,
                static_cast<std::uintmax_t>(fs::file_size(ours_zip)), zip_export,
                static_cast<std::uintmax_t>(fs::file_size(theirs_zip)));

    fs::path ours_out = base / "import-ours", theirs_out = base / "import-unzip";
    // Both importers read the archive exported above and start without an output folder, so
    // neither gains from files of an earlier run.
    double ours_import = median_ms(runs, [&] { fs::remove_all(ours_out); }, [&] { gx::rp::import_zip_pack(ours_zip, ours_out); });
    double unzip_import = median_ms(runs, [&] { fs::remove_all(theirs_out); },
                                    [&] { run("unzip -q -o " + quoted(ours_zip) + " -d " + quoted(theirs_out)); });
    std::printf("zip import 2000 files: ours %.1f ms, unzip %.1f ms\n", ours_import, unzip_import);
    bench_result("ZIP export of a 2,000-file pack", "no slower than zip", fixed(ours_export, 1) + " ms",
                 ours_export <= zip_export, "zip -r -6 " + fixed(zip_export, 1) + " ms");
    bench_result("ZIP import of the same archive", "no slower than unzip", fixed(ours_import, 1) + " ms",
                 ours_import <= unzip_import, "unzip " + fixed(unzip_import, 1) + " ms");

    fs::remove_all(base);
    return 0;
}
