#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files.hpp"
#include "core/json.hpp"

namespace gx::structures {

// One file of the library as the folder listing records it.
struct StructureFileEntry {
    std::string name;
    std::uint64_t size = 0;
    std::uint64_t modified = 0;  // whole seconds since 1970
};

// The largest structure file read, as the interface's reader takes it (256 MiB), and the refusal:
// those of every whole-file read.
inline constexpr std::uint64_t kMaxStructureBytes = kMaxReadFileBytes;
inline constexpr const char* kStructureTooLarge = kReadFileTooLarge;

// The whole file as read_regular_file reads it: past the cap, or a FIFO, socket or device, refused
// before a byte is read.
std::string read_structure_bytes(const std::filesystem::path& path);

// Both name rules: a safe path segment ending in ".schem" or ".nbt". Answers the name or throws Failure.
std::string check_structure_name(std::string_view name);

// The "structures" folder of the application-data folder, created when missing.
std::filesystem::path structures_dir();

// Removes the temporaries that writes killed mid-way left in the library (those of structure names):
// those older than this run and held by no live writer.
void remove_stale_structure_temporaries(const std::filesystem::path& dir);

// The ".schem" and ".nbt" entries of a folder, newest first; entries of one second keep the listing's order.
std::vector<StructureFileEntry> list_structures_in(const std::filesystem::path& dir);

// Block ids of a version folder (its blockstates file names), in byte order.
std::vector<std::string> block_ids_in(const std::filesystem::path& version_dir);

// The integer "world_version" of a version folder's version.json, or nothing.
std::optional<std::int64_t> data_version_in(const std::filesystem::path& version_dir);

}  // namespace gx::structures

namespace gx {
class Router;
// st_list, st_read, st_write, st_delete, st_read_path, st_write_path and st_block_list.
void register_structures_commands(Router& router);
}  // namespace gx
