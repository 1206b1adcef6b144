// A small ZIP writer for tests: stored or deflated entries, optional ZIP64 records.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zip_writer {

struct Entry {
    std::string name;
    std::string data;
    bool deflate = false;
    bool bad_crc = false;     // the directory's CRC does not match the data
    std::uint16_t method = 0; // when not 0 or 8: written as stored data under this method number
    std::uint16_t flags = 0;  // general-purpose bits (bit 0: encrypted)
    std::uint32_t declared_size = 0;  // when not 0: the uncompressed size the headers claim
    std::uint32_t unix_mode = 0;      // when not 0: made on Unix, with this file mode (S_IFLNK | 0777: a link)
};

inline void put16(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
inline void put64(std::string& s, std::uint64_t v) {
    put32(s, static_cast<std::uint32_t>(v));
    put32(s, static_cast<std::uint32_t>(v >> 32));
}

inline std::string deflate_raw(const std::string& in) {
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, in.size()) + 16, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

inline std::uint32_t crc_of(const std::string& s) {
    return static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

// The archive's bytes. With zip64, every offset in the directory is saturated and carried in a
// ZIP64 extra block, and the end record is saturated with a ZIP64 end record and locator; with
// record_first the ZIP64 end record comes before the directory instead of after it.
inline std::string make_zip(const std::vector<Entry>& entries, bool zip64 = false, bool record_first = false) {
    std::string out, dir;
    for (const auto& e : entries) {
        std::uint16_t method = e.deflate ? 8 : e.method;
        std::string body = e.deflate ? deflate_raw(e.data) : e.data;
        std::uint32_t crc = crc_of(e.data) ^ (e.bad_crc ? 1u : 0u);
        std::uint64_t offset = out.size();
        put32(out, 0x04034b50);
        const std::uint32_t usize = e.declared_size ? e.declared_size : static_cast<std::uint32_t>(e.data.size());
        put16(out, 20), put16(out, e.flags), put16(out, method), put16(out, 0), put16(out, 0);
        put32(out, crc), put32(out, static_cast<std::uint32_t>(body.size())), put32(out, usize);
        put16(out, static_cast<std::uint32_t>(e.name.size())), put16(out, 0);
        out += e.name;
        out += body;

        put32(dir, 0x02014b50);
        put16(dir, e.unix_mode ? (3u << 8) | 20 : 20), put16(dir, 20), put16(dir, e.flags), put16(dir, method);
        put16(dir, 0), put16(dir, 0);
        put32(dir, crc), put32(dir, static_cast<std::uint32_t>(body.size())), put32(dir, usize);
        put16(dir, static_cast<std::uint32_t>(e.name.size()));
        put16(dir, zip64 ? 12 : 0);
        put16(dir, 0), put16(dir, 0), put16(dir, 0), put32(dir, e.unix_mode << 16);
        put32(dir, zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(offset));
        dir += e.name;
        if (zip64) {
            put16(dir, 1), put16(dir, 8);
            put64(dir, offset);
        }
    }
    auto record = [&](std::uint64_t dir_offset) {
        put32(out, 0x06064b50);
        put64(out, 44);
        put16(out, 45), put16(out, 45), put32(out, 0), put32(out, 0);
        put64(out, entries.size()), put64(out, entries.size());
        put64(out, dir.size()), put64(out, dir_offset);
    };
    std::uint64_t record_at = out.size();
    if (zip64 && record_first) record(out.size() + 56);
    std::uint64_t dir_offset = out.size();
    out += dir;
    if (zip64) {
        if (!record_first) {
            record_at = out.size();
            record(dir_offset);
        }
        put32(out, 0x07064b50), put32(out, 0);
        put64(out, record_at);
        put32(out, 1);
    }
    put32(out, 0x06054b50);
    put16(out, 0), put16(out, 0);
    put16(out, zip64 ? 0xFFFF : static_cast<std::uint32_t>(entries.size()));
    put16(out, zip64 ? 0xFFFF : static_cast<std::uint32_t>(entries.size()));
    put32(out, zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(dir.size()));
    put32(out, zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(dir_offset));
    put16(out, 0);
    return out;
}

}  // namespace zip_writer
