#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

// The byte stream an SFTP session runs over (an SSH channel, or a test pipe).
class SftpChannel {
public:
    virtual ~SftpChannel() = default;
    // Sends every byte or throws Failure ("I/O: ..." or "Timeout").
    virtual void write_all(std::span<const std::uint8_t> bytes, std::chrono::steady_clock::time_point deadline) = 0;
    // Reads at least one byte, or returns 0 when the deadline passes first. Throws
    // Failure ("I/O: ...") when the stream ends or breaks.
    virtual std::size_t read_some(std::span<std::uint8_t> into, std::chrono::steady_clock::time_point deadline) = 0;
};

struct SftpAttrs {
    std::optional<std::uint64_t> size;
    std::optional<std::uint32_t> permissions;
    std::optional<std::uint32_t> mtime;  // seconds since the epoch, by the server's clock
    bool is_dir() const { return permissions && (*permissions & 0170000u) == 0040000u; }
    bool is_link() const { return permissions && (*permissions & 0170000u) == 0120000u; }
    bool is_regular() const { return permissions && (*permissions & 0170000u) == 0100000u; }
};

struct SftpName {
    std::string name;
    SftpAttrs attrs;
};

// What the server announced through limits@openssh.com (absent: not announced or 0).
struct SftpServerLimits {
    std::optional<std::uint64_t> max_packet, max_read, max_write, max_open_handles;
};

inline constexpr std::uint32_t kOpenRead = 0x01;
inline constexpr std::uint32_t kOpenWriteCreateTruncate = 0x02 | 0x08 | 0x10;

// An SFTP version 3 client. Every request waits for its own reply within the reply
// limit; failures throw Failure with the texts "<status name>: <server message>",
// "I/O: ...", "Timeout", "Limit exceeded: ...", "Unexpected packet" or a description.
// After a time-out or a broken stream the client answers every request with that error.
// A status whose message only repeats the status name (or is empty) names the request's path
// in its place: "No such file: /srv/plugins/x.yml".
class SftpClient {
public:
    static constexpr std::size_t kMaxPacket = 262144;
    static constexpr std::size_t kWritesInFlight = 8;
    static constexpr std::size_t kReadsInFlight = 32;
    static constexpr std::size_t kReadRequestSize = 65536;
    // Most memory reserved up front from the size the server reports for a file.
    static constexpr std::uint64_t kReserveLimit = 1ull << 30;

    explicit SftpClient(SftpChannel& channel, std::chrono::milliseconds reply_limit = std::chrono::seconds(10));

    // Version exchange, then the server's limits when it offers them.
    void start();

    bool has_extension(std::string_view name, std::string_view version = "1") const;
    const SftpServerLimits& limits() const { return limits_; }
    std::size_t max_packet() const { return max_packet_; }

    // `shown` is the path a failure names (default: `path`).
    std::string open(const std::string& path, std::uint32_t flags, std::optional<std::uint32_t> permissions = {},
                     const std::string& shown = {});
    void close(const std::string& handle);         // waits for the reply
    void close_nowait(const std::string& handle);  // sends the request only
    // Receives the bytes of pipelined reads at their offsets, mostly in order (a short read's
    // rest comes later). A throw ends the reading.
    using ReadSink = std::function<void(std::uint64_t offset, std::span<const std::uint8_t> bytes)>;
    // Fills the span it is given from the start and answers how many bytes it put there;
    // fewer than asked only at the end of its data.
    using WriteSource = std::function<std::size_t(std::span<std::uint8_t> into)>;

    // Pipelined reads from offset 0 until the end of file; short reads are asked again. A file that
    // reports or reaches more than `max_bytes` is refused (kReadFileTooLarge).
    std::vector<std::uint8_t> read_to_end(const std::string& handle,
                                          std::uint64_t max_bytes = std::numeric_limits<std::uint64_t>::max());
    // The same, streamed into the sink; answers the file's length (bytes the sink got at or past
    // it, from a file that grew meanwhile, are not part of the file).
    std::uint64_t read_into(const std::string& handle, const ReadSink& sink);
    // Pipelined writes from offset 0; returns once every write is acknowledged.
    void write_from_start(const std::string& handle, std::span<const std::uint8_t> data);
    // The same, from the source until it runs dry; answers the bytes written.
    std::uint64_t write_from(const std::string& handle, const WriteSource& source);

    std::vector<SftpName> list_dir(const std::string& path);
    SftpAttrs stat(const std::string& path);
    SftpAttrs lstat(const std::string& path);
    void mkdir(const std::string& path);
    void remove(const std::string& path);
    void posix_rename(const std::string& from, const std::string& to);
    // SSH_FXP_RENAME: most servers refuse it when `to` exists.
    void rename(const std::string& from, const std::string& to);
    // The text of a symbolic link (SSH_FXP_READLINK).
    std::string readlink(const std::string& path);
    // The server's absolute, resolved form of the path (SSH_FXP_REALPATH).
    std::string realpath(const std::string& path);

    std::size_t read_chunk() const;
    std::size_t write_chunk(std::size_t handle_length) const;

private:
    struct Reply {
        std::uint8_t type = 0;
        std::vector<std::uint8_t> body;  // after type and id
    };
    // Fills in the first 9 bytes of the packet (length, type, id) and sends it.
    std::uint32_t send(std::uint8_t type, std::vector<std::uint8_t>& packet);
    std::uint32_t send(std::uint8_t type, std::span<std::uint8_t> packet);
    // No longer waits for the request: its reply is dropped when it comes.
    void forget(std::uint32_t id);
    Reply wait(std::uint32_t id, std::chrono::steady_clock::time_point deadline);
    Reply wait(std::uint32_t id);
    Reply read_packet(std::chrono::steady_clock::time_point deadline, std::uint32_t& id, bool with_id = true);
    void read_exact(std::uint8_t* into, std::size_t n, std::chrono::steady_clock::time_point deadline);
    void expect_ok(const Reply& reply);
    [[noreturn]] void fail_status(const Reply& reply, const std::string& path = {});
    void expect_ok(const Reply& reply, const std::string& path);
    // The one name of an SSH_FXP_NAME reply.
    std::string one_name(const Reply& reply, const std::string& path);
    [[noreturn]] void broken(const std::string& text);

    SftpChannel& channel_;
    std::chrono::milliseconds reply_limit_;
    std::uint32_t next_id_ = 1;
    std::map<std::uint32_t, Reply> early_;  // replies that arrived before their request was awaited
    std::map<std::uint32_t, std::chrono::steady_clock::time_point> sent_at_;
    std::vector<std::pair<std::string, std::string>> extensions_;
    SftpServerLimits limits_;
    std::size_t max_packet_ = kMaxPacket;
    std::optional<std::string> broken_;
    std::optional<std::uint64_t> size_hint_;
    std::vector<std::vector<std::uint8_t>> spare_;  // buffers of replies already handled  // the size FSTAT reported during the current read
};

// The name of an SFTP status code ("No such file" for 2).
std::string sftp_status_name(std::uint32_t code);

}  // namespace gx
