#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gx::host {

// One file of the interface, stored as a single Brotli stream.
struct AssetEntry {
    std::string_view path;  // "/index.html", "/assets/index-<hash>.js"
    std::string_view mime;
    const unsigned char* data;
    std::size_t size;      // compressed
    std::size_t raw_size;  // decompressed
};

struct AssetTable {
    std::span<const AssetEntry> entries;           // sorted by path
    std::span<const std::string_view> script_hashes;  // "'sha256-...'" of the entry page's inline scripts

    const AssetEntry* find(std::string_view path) const;
};

// The whole file, or nullopt when the stream is damaged.
std::optional<std::string> decompress(const AssetEntry& entry);

// The table compiled into the executable (generated at build time).
const AssetTable& embedded_assets();

}  // namespace gx::host
