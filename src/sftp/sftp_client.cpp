/*
 * Speaks version 3 of the SFTP protocol over an SftpChannel: start() shakes hands and learns the
 * server's limits, and must come before the other requests. A request is built in an Out, numbered
 * and written by send(), and its reply is fetched by wait() and decoded with an In. Replies are
 * matched by id, so many reads or writes can be under way at once; replies that come early are
 * kept until asked for, and forgotten ones are dropped. A failure of the channel or of the packet
 * framing marks the client broken, and later requests then fail with the same text.
 */
#include "sftp/sftp_client.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/text.hpp"

namespace gx {

namespace {

// Packet types, one byte on the wire. Requests are below 100 and replies from 101 on, apart from
// the handshake pair and the two extended types.
enum : std::uint8_t {
    FXP_INIT = 1, FXP_VERSION = 2, FXP_OPEN = 3, FXP_CLOSE = 4, FXP_READ = 5, FXP_WRITE = 6, FXP_LSTAT = 7, FXP_FSTAT = 8,
    FXP_OPENDIR = 11, FXP_READDIR = 12, FXP_REMOVE = 13, FXP_MKDIR = 14, FXP_REALPATH = 16, FXP_STAT = 17,
    FXP_RENAME = 18, FXP_READLINK = 19,
    FXP_STATUS = 101, FXP_HANDLE = 102, FXP_DATA = 103, FXP_NAME = 104, FXP_ATTRS = 105,
    FXP_EXTENDED = 200, FXP_EXTENDED_REPLY = 201,
};
// The two status codes the code acts on; the others are only turned into text.
constexpr std::uint32_t FX_OK = 0, FX_EOF = 1;
// Each bit says that a field is present. The fields follow in the order of these bits, size first.
constexpr std::uint32_t ATTR_SIZE = 0x1, ATTR_UIDGID = 0x2, ATTR_PERMISSIONS = 0x4, ATTR_ACMODTIME = 0x8,
                        ATTR_EXTENDED = 0x80000000u;

using Clock = std::chrono::steady_clock;

// A request under construction: the first 9 bytes are left for length, type and id.
constexpr std::size_t kHead = 9;
struct Out {
    // The nine placeholder bytes are overwritten by send(), so the payload never has to be moved
    // to make room for the head.
    std::vector<std::uint8_t> b = std::vector<std::uint8_t>(kHead);
    Out& u8(std::uint8_t v) { b.push_back(v); return *this; }
    Out& u32(std::uint32_t v) {
        // Highest byte first, as the protocol wants: 258 becomes 00 00 01 02.
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
        return *this;
    }
    Out& u64(std::uint64_t v) {
        for (int s = 56; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
        return *this;
    }
    Out& str(std::string_view s) {
        // Strings carry their length in front: "abc" becomes 00 00 00 03 61 62 63.
        u32(static_cast<std::uint32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Out& bytes(std::span<const std::uint8_t> s) {
        u32(static_cast<std::uint32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

// A reading position in a reply's body. It holds a reference, so the reply must outlive it; what
// it returns are copies.
struct In {
    const std::vector<std::uint8_t>& b;
    std::size_t at = 0;
    void need(std::size_t n) const {
        // `at` moves only after a check, so it never passes the size and the subtraction cannot
        // wrap. Adding n to `at` instead could overflow where size_t is 32 bits.
        if (b.size() - at < n) throw Failure("Malformed reply from the server");
    }
    std::uint32_t u32() {
        need(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | b[at++];
        return v;
    }
    std::uint64_t u64() {
        // The high half is read in a statement of its own, because the order of two calls within
        // one expression is not fixed.
        std::uint64_t hi = u32();
        return (hi << 32) | u32();
    }
    std::string str() {
        std::uint32_t n = u32();
        need(n);
        std::string s(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        return s;
    }
    bool done() const { return at >= b.size(); }
    // Fields nobody uses are still read: in a folder listing the next entry starts right behind
    // these attributes.
    SftpAttrs attrs() {
        SftpAttrs a;
        std::uint32_t flags = u32();
        if (flags & ATTR_SIZE) a.size = u64();
        if (flags & ATTR_UIDGID) { u32(); u32(); }
        if (flags & ATTR_PERMISSIONS) a.permissions = u32();
        if (flags & ATTR_ACMODTIME) {
            // The access time comes before the modification time and is dropped.
            u32();
            a.mtime = u32();
        }
        if (flags & ATTR_EXTENDED) {
            std::uint32_t count = u32();
            // A false, huge count ends soon: each string takes at least four bytes, so need()
            // throws when the body runs out.
            for (std::uint32_t i = 0; i < count; ++i) { str(); str(); }
        }
        return a;
    }
};

// Large buffers are filled in huge pages where the system allows it: far fewer page
// faults for a file of hundreds of megabytes.
void prefer_huge_pages(std::vector<std::uint8_t>& buffer) {
    constexpr std::uintptr_t huge = 2u << 20;
    auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
    // Only whole 2 MiB pages inside the buffer are advised. A buffer of 5 MiB at 0x300000 ends at
    // 0x800000; its start is rounded up to 0x400000, which leaves two pages.
    std::uintptr_t first = (begin + huge - 1) & ~(huge - 1);
    std::uintptr_t last = (begin + buffer.capacity()) & ~(huge - 1);
    // The result is ignored, since this is only a hint and the buffer works without it.
    if (buffer.data() && last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

// The table is indexed by the status code, so its order must not change: 2 gives "No such file", 9
// gives "Unknown status 9".
std::string sftp_status_name(std::uint32_t code) {
    static const char* const names[] = {"Ok", "Eof", "No such file", "Permission denied", "Failure",
                                        "Bad message", "No connection", "Connection lost", "Operation unsupported"};
    if (code < std::size(names)) return names[code];
    return "Unknown status " + std::to_string(code);
}

SftpClient::SftpClient(SftpChannel& channel, std::chrono::milliseconds reply_limit)
    : channel_(channel), reply_limit_(reply_limit) {}

// Always throws. It is for failures after which the place in the byte stream is no longer known,
// so no later packet could be read rightly.
void SftpClient::broken(const std::string& text) {
    broken_ = text;
    throw Failure(text);
}

// The deadline covers all n bytes together, not each read.
void SftpClient::read_exact(std::uint8_t* into, std::size_t n, Clock::time_point deadline) {
    while (n > 0) {
        std::size_t got = 0;
        try {
            got = channel_.read_some({into, n}, deadline);
        } catch (const Failure& e) {
            broken(e.what());
        }
        // The channel returning no bytes is taken as the deadline having passed.
        if (got == 0) broken("Timeout");
        into += got;
        n -= got;
    }
}

// Reads one whole packet, whoever it is for; matching the id is left to wait(). The version reply
// is the one read without an id.
SftpClient::Reply SftpClient::read_packet(Clock::time_point deadline, std::uint32_t& id, bool with_id) {
    std::uint8_t head[9];
    read_exact(head, 4, deadline);
    std::uint32_t length = (std::uint32_t(head[0]) << 24) | (head[1] << 16) | (head[2] << 8) | head[3];
    // Checked before the body is allocated, so a nonsense length cannot claim gigabytes.
    if (length > kMaxPacket)
        broken("Limit exceeded: a reply of " + std::to_string(length) + " bytes is over the packet limit of " +
               std::to_string(kMaxPacket));
    // The length on the wire counts the type and id but not itself. A length of 13 with an id
    // leaves a body of 8 bytes.
    const std::uint32_t skip = with_id ? 5u : 1u;
    if (length < skip) broken("Malformed reply from the server");
    read_exact(head + 4, skip, deadline);
    Reply r;
    r.type = head[4];
    if (with_id) id = (std::uint32_t(head[5]) << 24) | (head[6] << 16) | (head[7] << 8) | head[8];
    // A buffer of an earlier reply, when there is one: no new memory to fault in per packet.
    if (!spare_.empty()) {
        r.body = std::move(spare_.back());
        spare_.pop_back();
    }
    r.body.resize(length - skip);
    read_exact(r.body.data(), r.body.size(), deadline);
    return r;
}

std::uint32_t SftpClient::send(std::uint8_t type, std::vector<std::uint8_t>& packet) {
    return send(type, std::span<std::uint8_t>(packet));
}

// The packet must start with the nine free bytes of Out; they are filled in here. The returned id
// has to go to wait() or forget(), or its entry in sent_at_ stays.
std::uint32_t SftpClient::send(std::uint8_t type, std::span<std::uint8_t> packet) {
    if (broken_) throw Failure(*broken_);
    // The length field does not count its own four bytes: closing a 4-byte handle makes a packet
    // of 17 bytes with length 13.
    const std::size_t length = packet.size() - 4;
    // Refused before anything is written, so the connection stays usable.
    if (length > max_packet_)
        throw Failure("Limit exceeded: a request of " + std::to_string(length) +
                      " bytes is over the packet limit of " + std::to_string(max_packet_));
    std::uint32_t id = next_id_++;
    Out head;
    head.b.clear();
    head.u32(static_cast<std::uint32_t>(length)).u8(type).u32(id);
    std::copy(head.b.begin(), head.b.end(), packet.begin());
    auto now = Clock::now();
    try {
        channel_.write_all(packet, now + reply_limit_);
    } catch (const Failure& e) {
        // Part of the packet may be out already, and the server would read the next one as its
        // rest.
        broken(e.what());
    }
    // An entry here marks the id as awaited; wait() keeps an early reply only for such ids.
    sent_at_[id] = now;
    return id;
}

// With the entry gone, a reply that comes later is read and dropped by whichever wait() meets it.
void SftpClient::forget(std::uint32_t id) {
    sent_at_.erase(id);
    early_.erase(id);
}

SftpClient::Reply SftpClient::wait(std::uint32_t id) {
    auto it = sent_at_.find(id);
    // The limit runs from the sending, not from this call: with a limit of 10 s, a request sent 4
    // s ago has 6 s left. An unknown id counts from now.
    auto deadline = (it == sent_at_.end() ? Clock::now() : it->second) + reply_limit_;
    return wait(id, deadline);
}

SftpClient::Reply SftpClient::wait(std::uint32_t id, Clock::time_point deadline) {
    sent_at_.erase(id);
    // Looked up before the broken check, so a reply that arrived before the connection failed is
    // still delivered.
    if (auto it = early_.find(id); it != early_.end()) {
        Reply r = std::move(it->second);
        early_.erase(it);
        return r;
    }
    if (broken_) throw Failure(*broken_);
    // The server may answer in any order. The deadline is not renewed by replies to other
    // requests.
    while (true) {
        std::uint32_t got = 0;
        Reply r = read_packet(deadline, got);
        if (got == id) return r;
        // A reply to a request nobody waits for (a close sent without waiting) is dropped.
        if (sent_at_.count(got)) early_[got] = std::move(r);
    }
}

// Always throws. Status 2 with the message "No such file" for "/a" gives "No such file: /a"; a
// message that says more is kept in place of the path.
void SftpClient::fail_status(const Reply& reply, const std::string& path) {
    if (reply.type != FXP_STATUS) throw Failure("Unexpected packet");
    In in{reply.body};
    std::uint32_t code = in.u32();
    // The message may be missing from the reply, which is not an error.
    std::string message = in.done() ? std::string() : in.str();
    const std::string name = sftp_status_name(code);
    // Servers such as OpenSSH say only the status's name: the path tells more.
    if (!path.empty() && (message.empty() || message == name)) message = path;
    throw Failure(name + ": " + utf8_lossy(message));
}

void SftpClient::expect_ok(const Reply& reply) { expect_ok(reply, {}); }

void SftpClient::expect_ok(const Reply& reply, const std::string& path) {
    if (reply.type == FXP_STATUS) {
        In in{reply.body};
        if (in.u32() == FX_OK) return;
    }
    // Reached for a bad status and also for a reply of another type, which fail_status reports as
    // unexpected.
    fail_status(reply, path);
}

std::string SftpClient::one_name(const Reply& reply, const std::string& path) {
    if (reply.type != FXP_NAME) fail_status(reply, path);
    In in{reply.body};
    // These requests are answered with exactly one name; what follows it in the body is not read.
    if (in.u32() != 1) throw Failure("Malformed reply from the server");
    return in.str();
}

void SftpClient::start() {
    Out p;
    // The init packet has no id, so the nine-byte head is cleared and the packet is written
    // without send(). Its length 5 is one byte of type and four of version.
    p.b.clear();
    p.u32(5).u8(FXP_INIT).u32(3);
    auto deadline = Clock::now() + reply_limit_;
    try {
        channel_.write_all(p.b, deadline);
    } catch (const Failure& e) {
        broken(e.what());
    }
    std::uint32_t unused = 0;
    Reply r = read_packet(deadline, unused, false);
    if (r.type != FXP_VERSION) broken("Unexpected packet");
    In in{r.body};
    std::uint32_t version = in.u32();
    if (version != 3) broken("Unsupported SFTP version " + std::to_string(version));
    // The rest of the body is name and data pairs up to its end, possibly none.
    while (!in.done()) {
        std::string name = in.str();
        std::string data = in.str();
        extensions_.emplace_back(std::move(name), std::move(data));
    }
    if (has_extension("limits@openssh.com")) {
        Out q;
        q.str("limits@openssh.com");
        Reply lr = wait(send(FXP_EXTENDED, q.b));
        // A server that announces the extension and then refuses the request makes start() fail.
        if (lr.type != FXP_EXTENDED_REPLY) fail_status(lr);
        In li{lr.body};
        auto take = [&](std::optional<std::uint64_t>& v) {
            std::uint64_t x = li.u64();
            // Zero means the server states no limit, so the value stays unset.
            if (x != 0) v = x;
        };
        // The calls must keep this order, which is that of the numbers in the reply.
        take(limits_.max_packet);
        take(limits_.max_read);
        take(limits_.max_write);
        take(limits_.max_open_handles);
        // The server can only lower the packet limit, never raise it.
        if (limits_.max_packet) max_packet_ = std::min<std::uint64_t>(max_packet_, *limits_.max_packet);
    }
}

bool SftpClient::has_extension(std::string_view name, std::string_view version) const {
    for (const auto& [n, v] : extensions_)
        if (n == name && v == version) return true;
    return false;
}

std::size_t SftpClient::read_chunk() const {
    // A data reply needs 9 bytes besides the data: type 1, id 4, data length 4. A packet limit of
    // 34000 leaves 33991.
    std::size_t room = max_packet_ - 9;
    if (limits_.max_read) return static_cast<std::size_t>(std::min<std::uint64_t>(*limits_.max_read, room));
    return room;
}

std::size_t SftpClient::write_chunk(std::size_t handle_length) const {
    // A write needs 21 bytes besides the handle and data: type 1, id 4, handle length 4, offset 8,
    // data length 4. With a limit of 34000 and a 4-byte handle, 33975 remain.
    std::size_t room = max_packet_ - 21 - handle_length;
    if (limits_.max_write) return static_cast<std::size_t>(std::min<std::uint64_t>(*limits_.max_write, room));
    return room;
}

std::string SftpClient::open(const std::string& path, std::uint32_t flags, std::optional<std::uint32_t> permissions,
                             const std::string& shown) {
    Out p;
    p.str(path).u32(flags);
    // Without permissions an empty attribute set is sent, which leaves the mode to the server.
    if (permissions) p.u32(ATTR_PERMISSIONS).u32(*permissions);
    else p.u32(0);
    Reply r = wait(send(FXP_OPEN, p.b));
    // `shown` is the path to name in the error when it should differ from the one opened.
    if (r.type != FXP_HANDLE) fail_status(r, shown.empty() ? path : shown);
    In in{r.body};
    return in.str();
}

// Waits for the reply, so an error the server reports only at the close is seen.
void SftpClient::close(const std::string& handle) {
    Out p;
    p.str(handle);
    expect_ok(wait(send(FXP_CLOSE, p.b)));
}

// Used while another error is being passed on, so it never throws a Failure of its own. The id is
// forgotten at once and the reply dropped later.
void SftpClient::close_nowait(const std::string& handle) {
    if (broken_) return;
    Out p;
    p.str(handle);
    try {
        forget(send(FXP_CLOSE, p.b));
    } catch (const Failure&) {
    }
}

std::vector<std::uint8_t> SftpClient::read_to_end(const std::string& handle, std::uint64_t max_bytes) {
    std::vector<std::uint8_t> data;
    bool reserved = false;
    std::uint64_t length = read_into(handle, [&](std::uint64_t offset, std::span<const std::uint8_t> bytes) {
        // The limit can be tested at the first piece because read_into has the size before it
        // calls the sink. For an empty file the sink is never called and the result is empty.
        if (!reserved) {
            reserved = true;
            if (size_hint_ && *size_hint_ > max_bytes) throw Failure(kReadFileTooLarge);
            // The size only reserves memory; the reads decide where the file ends.
            if (size_hint_) {
                data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(*size_hint_, kReserveLimit)));
                prefer_huge_pages(data);
            }
        }
        std::uint64_t stop = offset + bytes.size();
        // Tested for each piece as well, since the size may be absent or the file may grow while
        // it is read.
        if (stop > max_bytes) throw Failure(kReadFileTooLarge);
        // A later piece can come before an earlier one; the gap is zeros until the missing bytes
        // arrive.
        if (data.size() < stop) data.resize(static_cast<std::size_t>(stop));
        std::memcpy(data.data() + offset, bytes.data(), bytes.size());
    });
    // Cuts off bytes that were stored before a lower end of file became known.
    if (data.size() > length) data.resize(static_cast<std::size_t>(length));
    return data;
}

// Keeps up to kReadsInFlight reads under way and takes their replies in the order they were asked
// for. The sink may get pieces out of order and beyond the returned length, and must not keep the
// span, whose buffer is reused.
std::uint64_t SftpClient::read_into(const std::string& handle, const ReadSink& sink) {
    const std::size_t chunk = std::min(read_chunk(), kReadRequestSize);
    struct Request {
        std::uint32_t id;
        std::uint64_t offset;
        std::uint32_t length;
    };
    std::deque<Request> in_flight;
    std::uint64_t next = 0;            // offset of the next new request
    std::uint64_t high = 0;            // end of the bytes given to the sink
    std::optional<std::uint64_t> end;  // the lowest offset answered with end of file
    size_hint_.reset();
    auto ask = [&](std::uint64_t offset, std::size_t length) {
        Out p;
        p.str(handle).u64(offset).u32(static_cast<std::uint32_t>(length));
        in_flight.push_back({send(FXP_READ, p.b), offset, static_cast<std::uint32_t>(length)});
    };
    // Several reads past the end are usually out at once, each answered with end of file, so the
    // lowest offset counts.
    auto ended_at = [&](std::uint64_t offset) { end = std::min(end.value_or(offset), offset); };
    try {
        Out f;
        f.str(handle);
        // The size is asked for ahead of the reads, without waiting, so it costs no extra round
        // trip.
        std::uint32_t size_id = send(FXP_FSTAT, f.b);
        while (!end && in_flight.size() < kReadsInFlight) {
            ask(next, chunk);
            next += chunk;
        }
        try {
            Reply a = wait(size_id);
            if (a.type == FXP_ATTRS) {
                In in{a.body};
                size_hint_ = in.attrs().size;
            }
        } catch (const Failure&) {
            // The size is only a hint: an unreadable reply is ignored as long as the connection
            // still works.
            if (broken_) throw;
        }
        while (!in_flight.empty()) {
            Request q = in_flight.front();
            in_flight.pop_front();
            Reply r = wait(q.id);
            if (r.type == FXP_STATUS) {
                In in{r.body};
                if (in.u32() != FX_EOF) fail_status(r);
                ended_at(q.offset);
            } else {
                if (r.type != FXP_DATA) throw Failure("Unexpected packet");
                In in{r.body};
                std::uint32_t n = in.u32();
                in.need(n);
                if (n > q.length) throw Failure("Malformed reply from the server");
                if (n == 0) {
                    ended_at(q.offset);
                } else if (!end || q.offset < *end) {
                    // Data at or past a known end never gets here.
                    std::uint64_t stop = q.offset + n;
                    // A short read: ask for the rest of the range again.
                    if (n < q.length && (!end || stop < *end)) ask(stop, q.length - n);
                    // Ask for more before the bytes are stored, so the server keeps sending meanwhile.
                    while (!end && in_flight.size() < kReadsInFlight) {
                        ask(next, chunk);
                        next += chunk;
                    }
                    // The data starts behind its four-byte length.
                    sink(q.offset, {r.body.data() + 4, n});
                    high = std::max(high, stop);
                }
            }
            // Must follow the sink call, which still reads from this buffer.
            if (spare_.size() < kReadsInFlight) spare_.push_back(std::move(r.body));
            while (!end && in_flight.size() < kReadsInFlight) {
                ask(next, chunk);
                next += chunk;
            }
        }
    } catch (...) {
        // Replies still on their way are dropped when they come.
        for (const Request& q : in_flight) forget(q.id);
        throw;
    }
    // When the end found lies below bytes already delivered, it wins: end 40000 and high 65536
    // give 40000.
    return end ? std::min(*end, high) : high;
}

void SftpClient::write_from_start(const std::string& handle, std::span<const std::uint8_t> data) {
    std::size_t at = 0;
    write_from(handle, [&](std::span<std::uint8_t> into) {
        // Once all is copied this gives 0, which ends the writing.
        std::size_t n = std::min(into.size(), data.size() - at);
        if (n) std::memcpy(into.data(), data.data() + at, n);
        at += n;
        return n;
    });
}

// Sends writes without waiting for each, up to kWritesInFlight. With a chunk of 32768, a source of
// 70000 bytes makes writes at 0, 32768 and 65536, the last of 4464 bytes.
std::uint64_t SftpClient::write_from(const std::string& handle, const WriteSource& source) {
    const std::size_t chunk = write_chunk(handle.size());
    std::deque<std::uint32_t> in_flight;
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> packet;
    // An error of a write shows up only here, perhaps many requests after it was sent.
    auto settle_oldest = [&] {
        std::uint32_t id = in_flight.front();
        in_flight.pop_front();
        expect_ok(wait(id));
    };
    try {
        bool more = true;
        while (more) {
            if (in_flight.size() >= kWritesInFlight) settle_oldest();
            // One buffer for every request: each is sent whole before the next is filled.
            if (packet.empty()) {
                Out p;
                p.b.reserve(kHead + 4 + handle.size() + 12 + chunk);
                // Offset and length are placeholders; both are patched in place for each request.
                p.str(handle).u64(0).u32(0);
                packet = std::move(p.b);
                packet.resize(packet.size() + chunk);
            }
            const std::size_t offset_at = kHead + 4 + handle.size();
            const std::size_t data_at = offset_at + 12;
            for (int i = 0; i < 8; ++i) packet[offset_at + i] = static_cast<std::uint8_t>(offset >> (56 - 8 * i));
            std::size_t n = source({packet.data() + data_at, chunk});
            if (n > chunk) throw Failure("Malformed data source");
            // A chunk that is not full is the last. A source that ends exactly on a chunk is asked
            // once more and gives 0.
            more = n == chunk;
            if (n == 0) break;
            for (int i = 0; i < 4; ++i) packet[offset_at + 8 + i] = static_cast<std::uint8_t>(n >> (24 - 8 * i));
            // Only the filled part is sent, so leftovers of an earlier chunk stay out of the
            // packet.
            in_flight.push_back(send(FXP_WRITE, std::span<std::uint8_t>(packet.data(), data_at + n)));
            offset += n;
        }
        while (!in_flight.empty()) settle_oldest();
    } catch (...) {
        // The replies still due must not be kept for a caller that has left.
        for (std::uint32_t id : in_flight) forget(id);
        throw;
    }
    return offset;
}

// Returns the entries as the server sends them, in its order, asking for one batch after another
// until end of file.
std::vector<SftpName> SftpClient::list_dir(const std::string& path) {
    Out p;
    p.str(path);
    Reply r = wait(send(FXP_OPENDIR, p.b));
    if (r.type != FXP_HANDLE) fail_status(r, path);
    std::string handle = In{r.body}.str();
    std::vector<SftpName> names;
    while (true) {
        Out q;
        q.str(handle);
        Reply d = wait(send(FXP_READDIR, q.b));
        if (d.type == FXP_STATUS) {
            In in{d.body};
            if (in.u32() == FX_EOF) break;
            // The handle is closed first because fail_status throws.
            close_nowait(handle);
            fail_status(d, path);
        }
        if (d.type != FXP_NAME) {
            close_nowait(handle);
            throw Failure("Unexpected packet");
        }
        In in{d.body};
        std::uint32_t count = in.u32();
        for (std::uint32_t i = 0; i < count; ++i) {
            SftpName entry;
            entry.name = in.str();
            // Has to be read to reach the attributes behind it.
            in.str();  // long name
            entry.attrs = in.attrs();
            names.push_back(std::move(entry));
        }
    }
    close(handle);
    return names;
}

// Follows a symbolic link to its target; lstat below describes the link itself.
SftpAttrs SftpClient::stat(const std::string& path) {
    Out p;
    p.str(path);
    Reply r = wait(send(FXP_STAT, p.b));
    if (r.type != FXP_ATTRS) fail_status(r, path);
    In in{r.body};
    return in.attrs();
}

SftpAttrs SftpClient::lstat(const std::string& path) {
    Out p;
    p.str(path);
    Reply r = wait(send(FXP_LSTAT, p.b));
    if (r.type != FXP_ATTRS) fail_status(r, path);
    In in{r.body};
    return in.attrs();
}

void SftpClient::mkdir(const std::string& path) {
    Out p;
    // No attributes are sent, so the server chooses the folder's permissions.
    p.str(path).u32(0);
    expect_ok(wait(send(FXP_MKDIR, p.b)), path);
}

void SftpClient::remove(const std::string& path) {
    Out p;
    p.str(path);
    expect_ok(wait(send(FXP_REMOVE, p.b)), path);
}

// Needs a server that announced the extension. As with rename, an error names the new path, not
// the old one.
void SftpClient::posix_rename(const std::string& from, const std::string& to) {
    Out p;
    p.str("posix-rename@openssh.com").str(from).str(to);
    expect_ok(wait(send(FXP_EXTENDED, p.b)), to);
}

void SftpClient::rename(const std::string& from, const std::string& to) {
    Out p;
    p.str(from).str(to);
    expect_ok(wait(send(FXP_RENAME, p.b)), to);
}

std::string SftpClient::readlink(const std::string& path) {
    Out p;
    p.str(path);
    return one_name(wait(send(FXP_READLINK, p.b)), path);
}

std::string SftpClient::realpath(const std::string& path) {
    Out p;
    p.str(path);
    // The server resolves the path, so links and ".." are judged by its own file system.
    return one_name(wait(send(FXP_REALPATH, p.b)), path);
}

}  // namespace gx
