#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.hpp"
#include "resourcepack/pack_folder.hpp"

namespace gx::rp {

// pack.mcmeta
struct PackMeta {
    std::int64_t pack_format = 0;
    std::string description;
};
PackMeta read_pack_meta(const std::filesystem::path& pack_dir);
// The file text of each form (keys ascending, two-space pretty form, no final newline).
std::string pack_meta_text(const std::string& description, std::int64_t format, std::optional<std::int64_t> minor);
void write_pack_meta(const std::filesystem::path& pack_dir, const std::string& description, std::int64_t format,
                     std::optional<std::int64_t> minor);

// Single files of a pack: `rel_path` (as pack_path_parts takes it) inside the folder `pack_dir`,
// reached through the folder opened once and never through a symbolic link (PackFolder). A read
// of what is no regular file (FIFO, socket, device) is refused with kNotARegularFile.
// The file's text; nothing when it, or a folder on its way, is not there.
std::optional<std::string> read_text_file(const std::filesystem::path& pack_dir, std::string_view rel_path);
// Writes the file whole (a temporary beside it, then one rename); the pack folder and the parents
// are created. A link at the file itself is refused as one on its way is.
void write_bytes_file(const std::filesystem::path& pack_dir, std::string_view rel_path, std::string_view bytes);
// The same at a place already made.
void write_bytes_at(const PackFolder::Place& place, std::string_view rel_path, std::string_view bytes);
// A text file as read_text_file reads it back: refused (kTextFileTooLarge) past that reader's cap.
void write_text_file(const std::filesystem::path& pack_dir, std::string_view rel_path, std::string_view text);

// The lock of a pack's compare-and-write, beside the pack folder (".<pack folder>.gantrix-lock", links
// and "." pieces resolved): every process writing that pack takes the same one, whatever its data
// folder, and no export of the pack takes it.
std::filesystem::path pack_lock_path(const std::filesystem::path& pack_dir);

// write_text_file when the file still holds `expected` (the text read before it was changed; ""
// for a file that was not there), checked and written under `lock_file`; refused (kTextFileChanged)
// when another writer changed it since.
void write_text_file_if_unchanged(const std::filesystem::path& pack_dir, std::string_view rel_path,
                                  std::string_view text, std::string_view expected,
                                  const std::filesystem::path& lock_file);

inline constexpr const char* kTextFileChanged =
    "Plik paczki zmienił się od odczytu (zapisało go inne okno lub program) - nic nie zapisano. Odczytaj go ponownie.";
inline constexpr const char* kTextFileTooLarge = "Plik tekstowy paczki nie może mieć więcej niż 64 MB - nic nie zapisano.";
// Removes the pack's own file; a link there is refused as every pack command refuses one.
void reset_texture(const std::filesystem::path& pack_dir, std::string_view rel_path);
void import_texture(const std::filesystem::path& pack_dir, std::string_view rel_path,
                    const std::filesystem::path& source, bool strip_alpha);
void make_transparent(const std::filesystem::path& pack_dir, std::string_view rel_path, std::uint32_t width,
                      std::uint32_t height);
// TextureStatus
Json texture_status(const std::filesystem::path& pack_dir, std::string_view rel_path);
std::string png_data_url(const std::filesystem::path& path);

inline constexpr const char* kPngDataUrlPrefix = "data:image/png;base64,";

}  // namespace gx::rp
