/*
 * Reads a remote zip archive by byte ranges. Its last 64 KiB are fetched to find the end record,
 * which leads to the central directory; the parsed entries, sorted by local-header offset, are
 * grouped into spans covering the wanted ones, and each entry is unpacked from its span's bytes
 * and checked against the directory's size and CRC. Spans hold indexes into the sorted list, so
 * its order must not change once they are built. Damage that is found is reported by throwing
 * Failure.
 */
#include "mc_assets/client_jar.hpp"

#include "core/text.hpp"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "core/failure.hpp"

namespace gx::mc_assets {

namespace {

constexpr std::uint64_t kTail = 65536;
// Wanted entries at most this many bytes apart share one request; the bytes between them are
// downloaded and ignored.
constexpr std::uint64_t kJoinGap = 65536;
constexpr const char* kBadDirectory = "Uszkodzony spis pliku klienta.";

// Little-endian and without a bounds check: callers must have made sure that i + 1 lies inside b.
std::uint16_t u16(std::string_view b, std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8));
}

// A buffer too short for a signature answers false here, where read_u32_at alone would throw.
bool has_sig(std::string_view b, std::size_t i, std::uint32_t sig) { return i + 4 <= b.size() && read_u32_at(b, i) == sig; }

std::string damaged_entry_text(const std::string& name) { return "Uszkodzony wpis " + name + " w pliku klienta."; }

// Unpacks in 64 KiB chunks until zlib reports the end of the stream. Input that runs out earlier
// makes inflate return Z_BUF_ERROR with nothing produced, which is thrown as a damaged entry.
std::string inflate_raw(std::string_view data, std::uint64_t limit, const std::string& name) {
    z_stream zs{};
    // Negative window bits select raw deflate: zip entries carry no zlib header or trailer.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) throw Failure("Nie można rozpakować wpisu " + name + ": zabrakło pamięci.");
    std::string out;
    std::string mismatch = "Niezgodna suma kontrolna pliku " + name + " - pobieranie przerwane.";
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    std::size_t left_in = data.size();
    char chunk[65536];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        // avail_in is a uInt, so larger input is offered in slices of at most 1 GiB; next_in moves
        // on by itself and left_in counts what remains.
        uInt in_now = static_cast<uInt>(std::min<std::size_t>(left_in, 1u << 30));
        zs.avail_in = in_now;
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        left_in -= in_now - zs.avail_in;
        std::size_t produced = sizeof chunk - zs.avail_out;
        if (rc != Z_OK && rc != Z_STREAM_END && !(rc == Z_BUF_ERROR && produced > 0)) {
            inflateEnd(&zs);
            throw Failure(damaged_entry_text(name));
        }
        // Tested before appending, so out never grows beyond the size the directory declares,
        // however much the stream expands.
        if (out.size() + produced > limit) {
            inflateEnd(&zs);
            throw Failure(mismatch);
        }
        out.append(chunk, produced);
        if (rc == Z_BUF_ERROR && left_in == 0 && produced == 0) break;
    }
    inflateEnd(&zs);
    return out;
}

}  // namespace

std::uint32_t read_u32_at(std::string_view b, std::size_t i) {
    // Testing i first keeps the unsigned subtraction from wrapping.
    if (i > b.size() || b.size() - i < 4) throw Failure(kBadDirectory);
    std::uint32_t v = 0;
    // Starts at the highest byte, so the bytes 50 4B 05 06 give 0x06054b50.
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[i + k]);
    return v;
}

std::uint64_t read_u64_at(std::string_view b, std::size_t i) {
    if (i > b.size() || b.size() - i < 8) throw Failure(kBadDirectory);
    std::uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[i + k]);
    return v;
}

std::string fetch_range(const HttpClient& client, const std::string& url, std::uint64_t start, std::uint64_t end) {
    if (end <= start) return {};
    HttpReply reply;
    try {
        // get_range takes the last byte inclusively: [100, 200) is asked for as 100 to 199.
        reply = client.get_range(url, start, end - 1);
    } catch (const HttpError& e) {
        if (!e.reply_started()) throw Failure(std::string("Pobieranie nie powiodło się: ") + e.what());
        throw Failure(e.what());
    }
    if (reply.status == 206) {
        if (reply.body.size() != end - start) throw Failure("Serwer zwrócił niepełny fragment pliku.");
        return std::move(reply.body);
    }
    // Another success status is taken as the whole file, from which the range is cut; a 206 body
    // is already the range and must match its length exactly.
    if (reply.status >= 200 && reply.status <= 299) {
        if (end > reply.body.size()) throw Failure("Niepełny plik klienta.");
        return reply.body.substr(start, end - start);
    }
    throw Failure("Serwer zwrócił błąd HTTP: " + status_with_reason(reply.status));
}

CentralDirectory locate_central_directory(const HttpClient& client, const std::string& url, std::uint64_t size) {
    std::uint64_t tail_start = size < kTail ? 0 : size - kTail;
    std::string tail = fetch_range(client, url, tail_start, size);
    constexpr const char* kNoEnd = "Nie znaleziono spisu treści pliku klienta.";
    if (tail.size() < 22) throw Failure(kNoEnd);
    std::size_t eocd = std::string::npos;
    // Searches backwards from the last place where the 22-byte end record fits. With a 100-byte
    // tail the first i is 78, and 0 is still tried.
    for (std::size_t i = tail.size() - 22 + 1; i-- > 0;) {
        if (read_u32_at(tail, i) == 0x06054b50) {
            eocd = i;
            break;
        }
    }
    if (eocd == std::string::npos) throw Failure(kNoEnd);
    std::uint16_t count = u16(tail, eocd + 10);
    CentralDirectory dir{read_u32_at(tail, eocd + 16), read_u32_at(tail, eocd + 12), tail_start, {}};
    // A field at its maximum value means that the real one is in the zip64 record. The 20-byte
    // locator just before the end record gives that record's offset in the file.
    if (count != 0xFFFF && dir.size != 0xFFFFFFFFu && dir.offset != 0xFFFFFFFFu) {
        dir.tail = std::move(tail);
        return dir;
    }

    if (eocd < 20 || read_u32_at(tail, eocd - 20) != 0x07064b50) throw Failure("Uszkodzony spis zip64.");
    std::uint64_t rec_offset = read_u64_at(tail, eocd - 20 + 8);
    std::string record;
    if (rec_offset < tail_start) {
        // If adding 56 would overflow, the range becomes empty, so no request is made and the
        // signature test below rejects the empty record.
        std::uint64_t rec_end = rec_offset > std::numeric_limits<std::uint64_t>::max() - 56 ? rec_offset : rec_offset + 56;
        record = fetch_range(client, url, rec_offset, rec_end);
    } else if (rec_offset - tail_start < tail.size()) {
        record = tail.substr(rec_offset - tail_start);
    }
    if (!has_sig(record, 0, 0x06064b50)) throw Failure("Uszkodzony rekord zip64.");
    dir.size = read_u64_at(record, 40);
    dir.offset = read_u64_at(record, 48);
    dir.tail = std::move(tail);
    return dir;
}

std::string fetch_central_directory(const HttpClient& client, const std::string& url, const CentralDirectory& dir) {
    if (dir.offset > std::numeric_limits<std::uint64_t>::max() - dir.size) throw Failure("Uszkodzony spis.");
    std::uint64_t end = dir.offset + dir.size;
    std::uint64_t tail_end = dir.tail_start + dir.tail.size();
    // Only a directory that ends inside the tail can borrow from it.
    if (end <= dir.tail_start || end > tail_end) return fetch_range(client, url, dir.offset, end);
    // With offset 900, size 200 and a tail starting at 1000, split is 1000: 100 bytes are fetched
    // and 100 come from the tail. A directory wholly inside the tail has split equal to its
    // offset, so the fetch is empty and sends no request.
    std::uint64_t split = std::max(dir.offset, dir.tail_start);
    std::string bytes = fetch_range(client, url, dir.offset, split);
    bytes.append(dir.tail, split - dir.tail_start, end - split);
    return bytes;
}

std::vector<ClientJarEntry> parse_central_directory(std::string_view b) {
    std::vector<ClientJarEntry> entries;
    std::size_t pos = 0;
    // Each record is 46 fixed bytes followed by name, extra field and comment. Reading stops
    // without an error at the first position that holds no further record.
    while (b.size() - pos >= 46 && read_u32_at(b, pos) == 0x02014b50) {
        std::size_t n = u16(b, pos + 28), e = u16(b, pos + 30), c = u16(b, pos + 32);
        if (pos + 46 + n > b.size()) throw Failure("Uszkodzony spis.");
        ClientJarEntry entry;
        entry.method = u16(b, pos + 10);
        entry.crc32 = read_u32_at(b, pos + 16);
        entry.compressed_size = read_u32_at(b, pos + 20);
        entry.uncompressed_size = read_u32_at(b, pos + 24);
        entry.local_header_offset = read_u32_at(b, pos + 42);
        entry.name = utf8_lossy(b.substr(pos + 46, n));
        std::size_t extra_at = pos + 46 + n;
        if (extra_at + e <= b.size() && e >= 4) {
            std::string_view extra = b.substr(extra_at, e);
            std::size_t at = 0;
            while (at + 4 <= extra.size()) {
                std::uint16_t id = u16(extra, at), len = u16(extra, at + 2);
                if (id == 1) {
                    std::size_t v = at + 4;
                    // The zip64 extra field holds only the values whose 32-bit field is at its
                    // maximum, so v advances only when one is taken. The order of the three calls
                    // is the order in which they are stored; if only the offset is at its maximum,
                    // it is read from the first 8 bytes.
                    auto take = [&](std::uint64_t& field) {
                        if (field != 0xFFFFFFFFu) return;
                        field = read_u64_at(extra, v);
                        v += 8;
                    };
                    take(entry.uncompressed_size);
                    take(entry.compressed_size);
                    take(entry.local_header_offset);
                }
                at += 4 + static_cast<std::size_t>(len);
            }
        }
        entries.push_back(std::move(entry));
        pos += 46 + n + e + c;
        // Keeps b.size() - pos in the loop condition from wrapping when the last record's extra
        // field or comment runs past the end.
        if (pos > b.size()) break;
    }
    return entries;
}

// Matches exact names or prefixes, case-sensitively; names ending in a slash are folders and are
// refused.
bool is_wanted_client_entry(std::string_view name) {
    if (name == "version.json" || name == "assets/minecraft/lang/en_us.json") return true;
    static constexpr std::string_view kPrefixes[] = {"assets/minecraft/textures/", "assets/minecraft/models/block/",
                                                     "assets/minecraft/blockstates/", "assets/minecraft/particles/"};
    if (name.empty() || name.back() == '/') return false;
    for (auto p : kPrefixes) {
        if (name.substr(0, p.size()) == p) return true;
    }
    return false;
}

std::optional<std::string> safe_entry_path(std::string_view name) {
    if (!name.empty() && name.front() == '/') return std::nullopt;
    if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos) return std::nullopt;
    // A NUL can never be part of a path on this platform.
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    std::size_t pos = 0;
    while (true) {
        std::size_t slash = name.find('/', pos);
        std::string_view piece = name.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        // Also refuses an empty name, a doubled slash and a trailing slash, since each yields an
        // empty piece.
        if (piece.empty() || piece == "..") return std::nullopt;
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return std::string(name);
}

// Only the last span is considered for joining, which is why wanted must be ascending. With
// entries at 0, 500 and 60000, wanting the first and third gives a gap of 59500 and one span; a
// third at 70000 leaves a gap of 69500 and starts a second.
std::vector<FetchSpan> build_fetch_spans(const std::vector<ClientJarEntry>& sorted, std::uint64_t directory_offset,
                                         const std::vector<std::size_t>& wanted) {
    std::vector<FetchSpan> spans;
    for (std::size_t index : wanted) {
        std::uint64_t start = sorted[index].local_header_offset;
        // The local header's own length is not known from the directory, so an entry is taken to
        // reach up to the next header, or to the directory for the last one.
        std::uint64_t end = index + 1 < sorted.size() ? sorted[index + 1].local_header_offset : directory_offset;
        if (end < start) end = start;
        if (!spans.empty()) {
            FetchSpan& last = spans.back();
            std::uint64_t gap = start <= last.end ? 0 : start - last.end;
            if (gap <= kJoinGap) {
                last.end = std::max(last.end, end);
                last.entries.push_back(index);
                continue;
            }
        }
        spans.push_back(FetchSpan{start, end, {index}});
    }
    return spans;
}

// The bytes may run on past the entry. Sizes, method and CRC come from the directory record; the
// local header supplies only the lengths of its name and extra field, so 10 and 4 put the data at
// 44.
std::string extract_client_entry(const ClientJarEntry& entry, std::string_view b) {
    if (!has_sig(b, 0, 0x04034b50)) throw Failure(damaged_entry_text(entry.name));
    if (b.size() < 30) throw Failure(kBadDirectory);
    std::uint64_t data_at = 30ull + u16(b, 26) + u16(b, 28);
    if (data_at > b.size() || entry.compressed_size > b.size() - data_at) {
        throw Failure("Niepełny wpis " + entry.name + " w pliku klienta.");
    }
    std::string_view data = b.substr(data_at, entry.compressed_size);
    std::string content;
    std::string mismatch = "Niezgodna suma kontrolna pliku " + entry.name + " - pobieranie przerwane.";
    if (entry.method == 0) {
        content.assign(data);
    } else if (entry.method == 8) {
        content = inflate_raw(data, entry.uncompressed_size, entry.name);
    } else {
        throw Failure("Nieobsługiwana kompresja (" + std::to_string(entry.method) + ") wpisu " + entry.name + ".");
    }
    auto crc = static_cast<std::uint32_t>(
        crc32_z(0L, reinterpret_cast<const Bytef*>(content.data()), static_cast<z_size_t>(content.size())));
    // The size test also catches a stream that ends early, as inflate_raw only refuses output that
    // is too long.
    if (crc != entry.crc32 || content.size() != entry.uncompressed_size) throw Failure(mismatch);
    return content;
}

void sort_by_offset(std::vector<ClientJarEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const ClientJarEntry& a, const ClientJarEntry& b) {
        return a.local_header_offset < b.local_header_offset;
    });
}

}  // namespace gx::mc_assets
