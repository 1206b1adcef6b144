/*
 * Turns entries into a ZIP archive on an open file descriptor and hashes the bytes with SHA-1 in
 * file order. Headers and data gather in buffer_, which flush() writes, hashes and counts into
 * written_; offset() adds the two, so it gives the file position of the next byte whether or not
 * the buffer has gone out. Adding an entry writes its local header and data and keeps a Central
 * record, from which finish() builds the directory. A streamed entry suspends hashing, patches its
 * header in the file and then reads itself back. finish() ends the digest, so it comes last.
 */
#include "resourcepack/zip_out.hpp"

#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

#include "core/failure.hpp"
#include "resourcepack/common.hpp"

namespace gx::rp {

namespace {

constexpr int kLevel = 6;
constexpr std::uint16_t kMadeBy = 0x033F;  // unix, format 6.3
constexpr std::uint16_t kNeeds = 20, kNeedsZip64 = 45;
constexpr std::uint16_t kDosTime = 0x0000, kDosDate = 0x0021;  // 1980-01-01 00:00:00
constexpr std::uint16_t kUtf8Name = 0x0800;
constexpr std::uint16_t kStored = 0, kDeflated = 8;
constexpr std::uint32_t kFolderMode = 040755u << 16, kFileMode = 0100644u << 16;
constexpr std::size_t kBufferBytes = 1 << 20;
constexpr std::size_t kStreamChunk = 256 * 1024;

[[noreturn]] void fail_errno(int err) { throw Failure(std::error_code(err, std::system_category()).message()); }

// ZIP numbers are little-endian whatever the machine: 0x033F goes out as 3F 03. put32 and put64
// build on this, low half first.
void put16(std::string& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.append(b, 2);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}
void put64(std::string& out, std::uint64_t v) {
    put32(out, static_cast<std::uint32_t>(v));
    put32(out, static_cast<std::uint32_t>(v >> 32));
}

// Names with no byte past ASCII carry no UTF-8 flag, as most writers do.
std::uint16_t name_flags(std::string_view name) {
    for (unsigned char c : name) {
        if (c >= 0x80) return kUtf8Name;
    }
    return 0;
}

void write_all(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            fail_errno(errno);
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

}  // namespace

std::string too_large_text(std::string_view name) {
    return "Large file option has not been set: '" + std::string(name) + "' is larger than 4 GiB";
}

// ---------------------------------------------------------------- deflate

Deflater::Deflater() {
    // Memory level 9, as the ZIP library that wrote these archives before used.
    if (deflateInit2(&zs_, kLevel, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) {
        // The stream is raw deflate (the negative window bits), with no zlib header or checksum,
        // because a ZIP entry keeps its CRC in its own headers.
        throw std::bad_alloc();
    }
}

Deflater::~Deflater() { deflateEnd(&zs_); }

void Deflater::reset() { deflateReset(&zs_); }

std::string Deflater::whole(std::string_view data) {
    std::string out;
    out.reserve(deflateBound(&zs_, static_cast<uLong>(data.size())));
    reset();
    feed(data, true, out);
    return out;
}

void Deflater::feed(std::string_view data, bool last, std::string& out) {
    const auto* p = reinterpret_cast<const Bytef*>(data.data());
    std::size_t left = data.size();
    do {
        // zlib counts input in a 32-bit uInt, so data goes in by slices of at most 1 GiB: 2.5 GiB
        // makes slices of 1, 1 and 0.5. The loop body runs even for empty data, which lets
        // feed({}, true, out) end a stream.
        const auto in = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
        zs_.next_in = const_cast<Bytef*>(p);
        zs_.avail_in = in;
        // Only the slice that empties the input may finish the stream; an earlier Z_FINISH would
        // end it with data still to come.
        const int flush = last && in == left ? Z_FINISH : Z_NO_FLUSH;
        int rc;
        do {
            const std::size_t at = out.size();
            const std::size_t room = std::max<std::size_t>(out.capacity() - at, 64 * 1024);
            out.resize(at + room);
            zs_.next_out = reinterpret_cast<Bytef*>(out.data() + at);
            zs_.avail_out = static_cast<uInt>(std::min<std::size_t>(room, 1u << 30));
            const uInt given = zs_.avail_out;
            rc = deflate(&zs_, flush);
            out.resize(at + (given - zs_.avail_out));
            // Z_BUF_ERROR is let through: it only says that no progress was possible, as when the
            // previous round filled the output exactly and nothing was pending.
            if (rc == Z_STREAM_ERROR) throw Failure("deflate failed");
        } while (zs_.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
        p += in;
        left -= in;
    } while (left > 0);
}

// ---------------------------------------------------------------- the archive

struct ZipOut::Hash {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    Hash() {
        if (!ctx || EVP_DigestInit_ex(ctx, EVP_sha1(), nullptr) != 1) throw Failure("SHA-1 is not available");
    }
    ~Hash() { EVP_MD_CTX_free(ctx); }
};

ZipOut::ZipOut(int fd, std::uint64_t start) : fd_(fd), written_(start), hash_(std::make_unique<Hash>()) {
    buffer_.reserve(kBufferBytes + kStreamChunk);
}

ZipOut::~ZipOut() = default;

void ZipOut::hash(std::string_view bytes) { EVP_DigestUpdate(hash_->ctx, bytes.data(), bytes.size()); }

// Moving bytes from buffer_ to written_ leaves offset() unchanged, so a flush may come at any
// point between fields.
void ZipOut::flush() {
    if (buffer_.empty()) return;
    write_all(fd_, buffer_.data(), buffer_.size());
    if (!hash_later_) hash(buffer_);
    written_ += buffer_.size();
    buffer_.clear();
}

void ZipOut::append(std::string_view bytes) {
    // With 1,000,000 bytes waiting, 100,000 more would pass 1,048,576, so the buffer goes out
    // first and the new bytes are then buffered. Data of 1 MiB or more is written directly, after
    // the flush that keeps it in order.
    if (buffer_.size() + bytes.size() > kBufferBytes) {
        flush();
        if (bytes.size() >= kBufferBytes) {
            write_all(fd_, bytes.data(), bytes.size());
            if (!hash_later_) hash(bytes);
            written_ += bytes.size();
            return;
        }
    }
    buffer_.append(bytes);
}

// The fields that the local and the central header share, from "version needed" to the name's length.
void ZipOut::shared_fields(const Central& c, std::uint16_t needs) {
    // In a local header these fields follow the 4-byte signature, which puts the CRC at 4 + 2 + 2
    // + 2 + 2 + 2 = byte 14; add_streamed() patches it there, so the order and widths must stay.
    put16(buffer_, needs);
    put16(buffer_, name_flags(c.name));
    put16(buffer_, c.method);
    put16(buffer_, kDosTime);
    put16(buffer_, kDosDate);
    put32(buffer_, c.crc);
    put32(buffer_, c.compressed);
    put32(buffer_, c.size);
    put16(buffer_, static_cast<std::uint16_t>(c.name.size()));
}

void ZipOut::local_header(const Central& c) {
    // The name's length has a 16-bit field, and shared_fields() would cut a longer one without
    // notice.
    if (c.name.size() > 0xFFFF) throw Failure("Entry name is too long: '" + c.name + "'");
    put32(buffer_, 0x04034b50);
    shared_fields(c, kNeeds);
    put16(buffer_, 0);  // extra field
    buffer_ += c.name;
}

void ZipOut::add_folder(std::string_view name) {
    // offset() is taken before the header is appended, so the directory will point at the header's
    // first byte.
    central_.push_back({std::string(name), kStored, 0, 0, 0, kFolderMode, offset()});
    local_header(central_.back());
    if (buffer_.size() >= kBufferBytes) flush();
}

void ZipOut::add_deflated(std::string_view name, std::uint32_t crc, std::uint64_t size, std::string_view deflated) {
    if (size > kMaxZipEntryBytes || deflated.size() > kMaxZipEntryBytes) throw Failure(too_large_text(name));
    central_.push_back({std::string(name), kDeflated, crc, static_cast<std::uint32_t>(deflated.size()),
                        static_cast<std::uint32_t>(size), kFileMode, offset()});
    local_header(central_.back());
    append(deflated);
}

void ZipOut::add_streamed(std::string_view name, const std::function<std::size_t(char*, std::size_t)>& read) {
    // The header goes out before the sizes and the CRC are known and is mended after the data;
    // the entry's bytes are hashed once mended.
    flush();
    // Everything before this entry has been flushed and hashed by now; from here flush() writes
    // without hashing, because the header's bytes will still change.
    hash_later_ = true;
    Central c{std::string(name), kDeflated, 0, 0, 0, kFileMode, offset()};
    local_header(c);
    const std::uint64_t data_at = offset();
    if (!streamer_) streamer_ = std::make_unique<Deflater>();
    streamer_->reset();
    std::string chunk(kStreamChunk, '\0');
    uLong crc = crc32(0, nullptr, 0);
    std::uint64_t size = 0;
    while (std::size_t n = read(chunk.data(), chunk.size())) {
        size += n;
        if (size > kMaxZipEntryBytes) throw Failure(too_large_text(name));
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(chunk.data()), n);
        streamer_->feed({chunk.data(), n}, false, buffer_);
        if (buffer_.size() >= kBufferBytes) flush();
    }
    // The empty last piece brings out what deflate still holds; an empty file gets a complete
    // stream this way too.
    streamer_->feed({}, true, buffer_);
    flush();
    const std::uint64_t compressed = offset() - data_at;
    if (compressed > kMaxZipEntryBytes) throw Failure(too_large_text(name));
    c.crc = static_cast<std::uint32_t>(crc);
    c.compressed = static_cast<std::uint32_t>(compressed);
    c.size = static_cast<std::uint32_t>(size);
    std::string fields;
    put32(fields, c.crc);
    put32(fields, c.compressed);
    put32(fields, c.size);
    // The CRC and the two sizes stand together at bytes 14 to 25 of the local header. pwrite
    // leaves the file position alone, so the next entry still lands at the end.
    if (::pwrite(fd_, fields.data(), fields.size(), static_cast<off_t>(c.offset + 14)) !=
        static_cast<ssize_t>(fields.size())) {
        fail_errno(errno ? errno : EIO);
    }
    rehash(c.offset, offset());
    hash_later_ = false;
    central_.push_back(std::move(c));
}

void ZipOut::rehash(std::uint64_t from, std::uint64_t to) {
    std::string chunk(kBufferBytes, '\0');
    while (from < to) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(to - from, chunk.size()));
        ssize_t n = ::pread(fd_, chunk.data(), want, static_cast<off_t>(from));
        if (n < 0 && errno == EINTR) continue;
        // Reaching the end of the file before `to` means that written bytes are missing, reported
        // as EIO.
        if (n <= 0) fail_errno(n < 0 ? errno : EIO);
        hash({chunk.data(), static_cast<std::size_t>(n)});
        from += static_cast<std::uint64_t>(n);
    }
}

std::string ZipOut::finish() {
    const std::uint64_t cd_at = offset();
    for (const Central& c : central_) {
        // 0xFFFFFFFF itself counts as too far, because in the 32-bit field that value means "look
        // in the ZIP64 field".
        const bool far = c.offset >= 0xFFFFFFFFull;  // the offset goes into a ZIP64 extra field
        put32(buffer_, 0x02014b50);
        put16(buffer_, kMadeBy);
        shared_fields(c, far ? kNeedsZip64 : kNeeds);
        // 2 bytes of id, 2 of length and the 8-byte offset make 12.
        put16(buffer_, far ? 12 : 0);  // extra field
        put16(buffer_, 0);  // comment
        put16(buffer_, 0);  // disk
        put16(buffer_, 0);  // internal attributes
        put32(buffer_, c.mode);
        put32(buffer_, far ? 0xFFFFFFFFu : static_cast<std::uint32_t>(c.offset));
        buffer_ += c.name;
        if (far) {
            put16(buffer_, 0x0001);
            put16(buffer_, 8);
            put64(buffer_, c.offset);
        }
        if (buffer_.size() >= kBufferBytes) flush();
    }
    const std::uint64_t cd_size = offset() - cd_at;
    const std::uint64_t count = central_.size();
    // The marker values count as overflow as well: 65,534 entries still fit the plain end record,
    // 65,535 bring in the ZIP64 ones.
    if (count >= 0xFFFF || cd_at >= 0xFFFFFFFFull || cd_size >= 0xFFFFFFFFull) {
        const std::uint64_t record_at = offset();
        put32(buffer_, 0x06064b50);
        // The size of the record past this field: 2 + 2 + 4 + 4 + 4 times 8 = 44.
        put64(buffer_, 44);
        put16(buffer_, kMadeBy);
        put16(buffer_, kNeedsZip64);
        put32(buffer_, 0);
        put32(buffer_, 0);
        put64(buffer_, count);
        put64(buffer_, count);
        put64(buffer_, cd_size);
        put64(buffer_, cd_at);
        put32(buffer_, 0x07064b50);  // the locator
        put32(buffer_, 0);
        put64(buffer_, record_at);
        put32(buffer_, 1);
    }
    put32(buffer_, 0x06054b50);
    put16(buffer_, 0);
    put16(buffer_, 0);
    // A value that does not fit is capped to the all-ones marker, which sends readers to the ZIP64
    // record.
    put16(buffer_, static_cast<std::uint16_t>(std::min<std::uint64_t>(count, 0xFFFF)));
    put16(buffer_, static_cast<std::uint16_t>(std::min<std::uint64_t>(count, 0xFFFF)));
    put32(buffer_, static_cast<std::uint32_t>(std::min<std::uint64_t>(cd_size, 0xFFFFFFFFull)));
    put32(buffer_, static_cast<std::uint32_t>(std::min<std::uint64_t>(cd_at, 0xFFFFFFFFull)));
    put16(buffer_, 0);  // comment
    flush();
    std::uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (EVP_DigestFinal_ex(hash_->ctx, digest, &length) != 1) throw Failure("SHA-1 failed");
    return hex_lower({digest, length});
}

}  // namespace gx::rp
