/*
 * Looks up embedded files by exact path with a binary search, which needs the entries sorted by
 * path, and unpacks a file's Brotli stream into memory.
 */
#include "host/asset_table.hpp"

#include <algorithm>
#include <brotli/decode.h>

namespace gx::host {

const AssetEntry* AssetTable::find(std::string_view path) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), path,
                               [](const AssetEntry& e, std::string_view p) { return e.path < p; });
    return (it != entries.end() && it->path == path) ? &*it : nullptr;
}

std::optional<std::string> decompress(const AssetEntry& entry) {
    std::string out(entry.raw_size, '\0');
    std::size_t out_size = out.size();
    auto result = BrotliDecoderDecompress(entry.size, entry.data, &out_size,
                                          reinterpret_cast<std::uint8_t*>(out.data()));
    // The decoder also succeeds on a stream that holds less than raw_size, so the count it wrote
    // is compared too.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || out_size != entry.raw_size) return std::nullopt;
    return out;
}

}  // namespace gx::host
