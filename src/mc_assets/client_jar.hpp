#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/http.hpp"

namespace gx::mc_assets {

// One central-directory record of the client archive.
struct ClientJarEntry {
    std::string name;
    std::uint64_t compressed_size = 0;
    std::uint64_t uncompressed_size = 0;
    std::uint64_t local_header_offset = 0;
    std::uint32_t crc32 = 0;
    std::uint16_t method = 0;
};

// One ranged request of entry data: [start, end) and the indexes (into the sorted entry list)
// of the entries it carries.
struct FetchSpan {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::vector<std::size_t> entries;
};

struct CentralDirectory {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t tail_start = 0;  // the archive's last bytes, fetched to find the end record
    std::string tail;
};

// The directory's bytes, taking from the fetched tail whatever part of it lies there.
std::string fetch_central_directory(const HttpClient& client, const std::string& url, const CentralDirectory& dir);

// Bytes [start, end) of the remote file; an empty range is answered without a request.
std::string fetch_range(const HttpClient& client, const std::string& url, std::uint64_t start, std::uint64_t end);

CentralDirectory locate_central_directory(const HttpClient& client, const std::string& url, std::uint64_t size);
std::vector<ClientJarEntry> parse_central_directory(std::string_view bytes);

std::uint32_t read_u32_at(std::string_view buf, std::size_t index);
std::uint64_t read_u64_at(std::string_view buf, std::size_t index);

bool is_wanted_client_entry(std::string_view name);
// The relative path an entry is stored under, or nothing when the name must not become a path.
std::optional<std::string> safe_entry_path(std::string_view name);

// Entries sorted by local-header offset (stable); `wanted` holds indexes into it, ascending.
std::vector<FetchSpan> build_fetch_spans(const std::vector<ClientJarEntry>& sorted, std::uint64_t directory_offset,
                                         const std::vector<std::size_t>& wanted);

// The uncompressed content of an entry from the bytes at its local header up to its span's end.
std::string extract_client_entry(const ClientJarEntry& entry, std::string_view bytes);

// Stable sort by local-header offset.
void sort_by_offset(std::vector<ClientJarEntry>& entries);


}  // namespace gx::mc_assets
