#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gx::rp {

// The components of an archive entry name that may become a path ("/" and "\" separate,
// "." dropped, ".." one up), or nothing when it holds a NUL, is absolute or climbs above the top.
std::optional<std::vector<std::string>> safe_entry_components(std::string_view name);

// How much of a pack an export holds in memory at once.
struct ZipExportLimits {
    std::uint64_t whole_file_bytes = 16u << 20;  // larger files are deflated as they are written
    std::uint64_t bytes_in_flight = 64u << 20;   // files read and deflated ahead of the writer
    std::size_t files_in_flight = 1024;
    unsigned threads = 0;  // deflating threads; 0: one per processor
};

// Packs every file and folder under pack_dir (walk order, fixed time stamps, deflate level 6) into
// output_path and answers the archive's SHA-1 in lower-case hex. Files are deflated on several
// threads and written in walk order. The output file itself is never packed, and it is replaced
// only when the archive is complete. The pack folder is opened once and everything is read from
// that descriptor: a symbolic link inside the pack, met while listing or put in place of a folder
// or file afterwards, fails the export (link_in_pack_text) and the old output stays.
// `after_listing` runs between the listing and the first file read (for tests).
std::string export_pack_zip(const std::filesystem::path& pack_dir, const std::filesystem::path& output_path,
                            const ZipExportLimits& limits = {}, const std::function<void()>& after_listing = {});

inline constexpr std::uint64_t kMaxUnpackedBytes = 1ull << 30;
inline constexpr std::uint64_t kMaxImportEntries = 50000;

// Removes the staging folders (temporaries of pack folders) that imports killed mid-way left in the
// folder of the pack folders: those older than this run and held by no running import.
void remove_stale_import_stages(const std::filesystem::path& packs_dir);

// Unpacks the pack's assets tree and pack.png of an archive into target (created as needed).
// On failure nothing of this import is left in target.
std::uint32_t import_zip_pack(const std::filesystem::path& zip_path, const std::filesystem::path& target,
                              std::uint64_t max_bytes = kMaxUnpackedBytes);

// Unpacks an archive held in memory into pack_dir: every entry, or (assets_only) those under "assets/".
std::uint64_t extract_zip_bytes(std::string_view bytes, const std::filesystem::path& pack_dir, bool assets_only,
                                std::uint64_t max_bytes = kMaxUnpackedBytes);

}  // namespace gx::rp
