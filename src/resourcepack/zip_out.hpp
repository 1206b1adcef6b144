#pragma once
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gx::rp {

// Raw deflate at level 6 (the settings every exported entry uses); one stream reused entry after
// entry, so each entry costs a reset and not a new compressor.
class Deflater {
public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The whole of `data` deflated.
    std::string whole(std::string_view data);
    // Deflates `data` onto `out` as part of one stream; `last` ends the stream. reset() begins the next.
    void feed(std::string_view data, bool last, std::string& out);
    void reset();

private:
    z_stream zs_{};
};

// Entries of a file larger than this, or of a deflated size beyond it, have no place in the
// archive's 32-bit size fields.
inline constexpr std::uint64_t kMaxZipEntryBytes = 0xFFFFFFFEull;

// The error text for a file too large for an archive entry.
std::string too_large_text(std::string_view name);

// Writes a ZIP archive to an open file, entry after entry: each entry's local header and data,
// then on finish() the central directory and the end record (with the ZIP64 end records in front
// of it when the entries outnumber its 16-bit count or the directory lies beyond 4 GiB). Every
// entry has the DOS date 1980-01-01 00:00, a unix mode, and a UTF-8 name. The SHA-1 of the
// archive is computed as it is written. Throws Failure with the system's text.
class ZipOut {
public:
    // `fd` open for reading and writing (a streamed entry is read back to be hashed); `start`: the
    // file offset at which it stands (offsets in the archive are file offsets).
    explicit ZipOut(int fd, std::uint64_t start = 0);
    ~ZipOut();
    ZipOut(const ZipOut&) = delete;
    ZipOut& operator=(const ZipOut&) = delete;

    // A folder entry: stored, no data, mode 040755. The name ends with "/".
    void add_folder(std::string_view name);
    // A file entry (mode 0100644) whose data is already deflated.
    void add_deflated(std::string_view name, std::uint32_t crc, std::uint64_t size, std::string_view deflated);
    // A file entry deflated here from `read` (it fills the buffer and answers the bytes given, 0 at
    // the end); for files too large to hold in memory.
    void add_streamed(std::string_view name, const std::function<std::size_t(char*, std::size_t)>& read);
    // Writes the central directory and the end records; answers the archive's SHA-1 in hex.
    std::string finish();

    std::size_t entries() const { return central_.size(); }

private:
    struct Central {
        std::string name;
        std::uint16_t method;
        std::uint32_t crc, compressed, size, mode;
        std::uint64_t offset;
    };
    void shared_fields(const Central& c, std::uint16_t needs);
    void local_header(const Central& c);
    void append(std::string_view bytes);
    void flush();
    void hash(std::string_view bytes);
    void rehash(std::uint64_t from, std::uint64_t to);

    std::uint64_t offset() const { return written_ + buffer_.size(); }

    int fd_;
    std::uint64_t written_;  // the file offset past the bytes written
    std::string buffer_;
    bool hash_later_ = false;  // bytes being written are hashed after they are patched
    struct Hash;
    std::unique_ptr<Hash> hash_;
    std::unique_ptr<Deflater> streamer_;
    std::vector<Central> central_;
};

}  // namespace gx::rp
