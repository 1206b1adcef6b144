#pragma once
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

// Runs step for every name on scoped threads, one contiguous chunk each (at most `threads`),
// and answers the results in the order of the names. A failing step fails the whole run.
template <class R>
std::vector<R> rpack_parallel_chunks(const std::vector<std::string>& names,
                                     const std::function<R(const std::string&)>& step, unsigned threads) {
    std::vector<R> results(names.size());
    if (names.empty()) return results;
    if (threads == 0) threads = 1;
    std::size_t chunk = std::max<std::size_t>(1, (names.size() + threads - 1) / threads);
    std::vector<std::exception_ptr> errors((names.size() + chunk - 1) / chunk);
    auto run = [&](std::size_t c) {
        try {
            for (std::size_t i = c * chunk, end = std::min(names.size(), i + chunk); i < end; ++i) results[i] = step(names[i]);
        } catch (...) {
            errors[c] = std::current_exception();
        }
    };
    {
        // The calling thread takes the first chunk itself.
        std::vector<std::jthread> workers;
        for (std::size_t c = 1; c < errors.size(); ++c) workers.emplace_back(run, c);
        run(0);
    }
    for (auto& e : errors) {
        if (e) std::rethrow_exception(e);
    }
    return results;
}

// The logical processors, or 4 when unknown.
unsigned atlas_thread_count();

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
Json list_all_textures(const std::filesystem::path& pack_dir);

// rp_lang_names and rp_particles on a version folder.
Json lang_names(const std::filesystem::path& version_dir);
Json list_particles(const std::filesystem::path& particles_dir);

}  // namespace gx::rp
