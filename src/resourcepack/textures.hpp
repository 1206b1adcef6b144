#pragma once
#include <atomic>
#include <barrier>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/json.hpp"
#include "resourcepack/png.hpp"

namespace gx::rp {

// Appends the names (relative to root, "/" separated, ".png" cut) of the files below `folder`
// whose extension is exactly "png"; unreadable folders add nothing; link loops are not followed.
void collect_png_files(const std::filesystem::path& root, const std::filesystem::path& folder,
                       std::vector<std::string>& out);

// Runs step for every name on scoped threads (at most `threads`) and answers the results in the
// order of the names. Each thread takes the next small batch of names as it finishes one, so a
// thread started late or slowed by the machine does not hold the others up. With `then`, once every
// result is in, one thread runs then(results) and every thread (all `threads` of them) runs `each`,
// so a second parallel stage starts no threads of its own. Any failure fails the whole run.
template <class R>
std::vector<R> rpack_parallel_chunks(const std::vector<std::string>& names,
                                     const std::function<R(const std::string&)>& step, unsigned threads,
                                     const std::function<void(std::vector<R>&)>& then = {},
                                     const std::function<void()>& each = {}) {
    std::vector<R> results(names.size());
    if (threads == 0) threads = 1;
    constexpr std::size_t batch = 8;
    const std::size_t batches = (names.size() + batch - 1) / batch;
    const std::size_t workers = then ? threads : std::min<std::size_t>(threads, batches);
    if (workers == 0) return results;
    std::vector<std::exception_ptr> errors(workers);
    std::exception_ptr then_error;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto between = [&]() noexcept {
        if (failed.load() || !then) return;
        try {
            then(results);
        } catch (...) {
            then_error = std::current_exception();
            failed.store(true);
        }
    };
    std::barrier sync(static_cast<std::ptrdiff_t>(workers), between);
    auto run = [&](std::size_t w) {
        try {
            for (std::size_t b; (b = next.fetch_add(1, std::memory_order_relaxed)) < batches;) {
                for (std::size_t i = b * batch, end = std::min(names.size(), i + batch); i < end; ++i)
                    results[i] = step(names[i]);
            }
        } catch (...) {
            errors[w] = std::current_exception();
            failed.store(true);
            next.store(batches);
        }
        sync.arrive_and_wait();
        if (failed.load() || !each) return;
        try {
            each();
        } catch (...) {
            errors[w] = std::current_exception();
            failed.store(true);
        }
    };
    {
        // The calling thread works too.
        std::vector<std::jthread> pool;
        pool.reserve(workers - 1);
        for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(run, w);
        run(0);
    }
    for (auto& e : errors) {
        if (e) std::rethrow_exception(e);
    }
    if (then_error) std::rethrow_exception(then_error);
    return results;
}

// The logical processors, or 4 when unknown.
unsigned atlas_thread_count();

// Whether a ".png.mcmeta" text animates its texture: a JSON object with an "animation" object.
// Other sections ("texture", "gui", "villager") alone leave it a still picture.
bool mcmeta_animates(std::string_view text);

struct LoadedTexture {
    Image cell;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool animated = false;
};
// The texture's cell, or nothing when it cannot be read or decoded (or is over the decoder limit).
std::optional<LoadedTexture> load_texture_image(const std::filesystem::path& category_dir, const std::string& name);

// Builds the atlas and index of a category and writes both files into version_dir.
Json build_texture_atlas(const std::filesystem::path& assets_dir, const std::string& category,
                         const std::filesystem::path& version_dir, unsigned threads = atlas_thread_count());
// The stored index when it is sound, else a new build.
Json load_texture_index(const std::filesystem::path& version_dir, const std::string& category);

std::string atlas_file_name(const std::string& category);
std::string index_file_name(const std::string& category);

// TextureCategory list of a version folder, highest count first.
Json texture_categories(const std::filesystem::path& version_dir);
// Every PNG (any letter case) below pack_dir, relative, sorted; [] when pack_dir is no folder.
// With `with_links`, {"textures": that list, "links": [{"path", "refusal"}]}: each symbolic link
// met (never followed), by its path in the pack, with the refusal every pack command gives it.
Json list_all_textures(const std::filesystem::path& pack_dir, bool with_links = false);

// rp_lang_names and rp_particles on a version folder.
Json lang_names(const std::filesystem::path& version_dir);
Json list_particles(const std::filesystem::path& particles_dir);

}  // namespace gx::rp
