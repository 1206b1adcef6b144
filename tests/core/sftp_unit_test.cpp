// The strict Base64 codec, the SFTP client against a scripted server, and the local
// server folder mode.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/failure.hpp"
#include "core/base64.hpp"
#include "sftp/known_hosts.hpp"
#include "sftp/local_folder.hpp"
#include "sftp/remote_files.hpp"
#include "sftp/sftp_client.hpp"
#include "test_support/files.hpp"
#include "test_support/temp_dir.hpp"
#include "test_support/time_scale.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs f and turns a gx::Failure into its text, so one EXPECT_EQ can state either an error or
// success. An exception of another type is not caught here and fails the test that called.
template <class F>
std::string failure_of(F&& f) {
    try {
        f();
    } catch (const gx::Failure& e) {
        return e.what();
    }
    // This stands for success and has angle brackets so it can't be mistaken for an error text.
    // Tests compare with it directly.
    return "<no failure>";
}

// ---- Base64 --------------------------------------------------------------------------------

TEST(Base64, EncodesWithPaddingAndRoundTrips) {
    // The size is passed along with the pointer, so the bytes are taken by count and not up to a
    // zero byte.
    auto enc = [](std::string s) { return gx::base64_encode({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}); };
    EXPECT_EQ(enc(""), "");
    EXPECT_EQ(enc("f"), "Zg==");
    EXPECT_EQ(enc("fo"), "Zm8=");
    EXPECT_EQ(enc("foo"), "Zm9v");
    EXPECT_EQ(enc("foob"), "Zm9vYg==");
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    // These lengths reach each remainder modulo 3: 255 is 85 whole groups and needs no padding,
    // while 256 leaves one byte over and ends in two '='.
    for (std::size_t n : {0, 1, 2, 3, 4, 5, 255, 256}) {
        std::vector<std::uint8_t> part(all.begin(), all.begin() + static_cast<long>(n));
        EXPECT_EQ(gx::base64_decode_strict(gx::base64_encode(part)), part) << n;
    }
}

// Pins which fault is reported, and where, when the input breaks more than one rule. Symbols are
// named by their decimal byte value and offsets count from zero, so '=' shows up as symbol 61.
TEST(Base64, StrictDecodeCaseTable) {
    struct Row {
        const char* input;
        const char* result;  // decoded text, or the error
        bool ok;
    };
    // The "last symbol" rows are about bits that don't reach the output. In "Zg==" the 'g' is
    // value 32, binary 100000, and its low four bits are dropped. 'h' is 33, binary 100001, so a
    // dropped bit is set and the text is refused. Likewise '9' is 61, binary 111101, with one of
    // its two dropped bits set, where '8' is 60 and passes.
    const Row rows[] = {
        {"", "", true},
        {"Zg==", "f", true},
        {"Zm8=", "fo", true},
        {"Zm9vYg==", "foob", true},
        {"Zg", "Invalid padding", false},
        {"Zg=", "Invalid padding", false},
        {"Zm8", "Invalid padding", false},
        {"Z", "Invalid input length: 1", false},
        {"Zm9vY", "Invalid input length: 5", false},
        {"Zm9vY===", "Invalid symbol 61, offset 5.", false},
        {"Zg===", "Invalid symbol 61, offset 2.", false},
        {"Zg==Zg==", "Invalid symbol 61, offset 2.", false},
        {"=", "Invalid symbol 61, offset 0.", false},
        {"====", "Invalid symbol 61, offset 0.", false},
        {"Zg=a", "Invalid symbol 61, offset 2.", false},
        {"Zh==", "Invalid last symbol 104, offset 1.", false},
        {"Zm9=", "Invalid last symbol 57, offset 2.", false},
        {"Zm8=\n", "Invalid symbol 10, offset 4.", false},
        {"Zm\n8=", "Invalid symbol 10, offset 2.", false},
        {"Zm9v\r\nYg==", "Invalid symbol 13, offset 4.", false},
        {" Zg==", "Invalid symbol 32, offset 0.", false},
        {"Zm-_", "Invalid symbol 45, offset 2.", false},
        {"Zm9v\xC3\xA9", "Invalid symbol 195, offset 4.", false},
    };
    for (const Row& row : rows) {
        // Holds the decoded text or the error text, whichever came. Together with ok it keeps a
        // decoded value from passing as an expected error.
        std::string got;
        bool ok = true;
        try {
            auto bytes = gx::base64_decode_strict(row.input);
            got.assign(bytes.begin(), bytes.end());
        } catch (const gx::Failure& e) {
            ok = false;
            got = e.what();
        }
        EXPECT_EQ(ok, row.ok) << '"' << row.input << '"';
        EXPECT_EQ(got, row.result) << '"' << row.input << '"';
    }
}

// ---- SFTP client against a scripted server -------------------------------------------------

class FdChannel : public gx::SftpChannel {
public:
    // The descriptor is borrowed: this class never closes it, so whoever made the socket must
    // outlive the channel.
    explicit FdChannel(int fd) : fd_(fd) {}
    // The deadline is ignored here, so a write blocks for as long as the peer's buffer is full.
    // The loop is needed because send may take just a part of the bytes.
    void write_all(std::span<const std::uint8_t> bytes, std::chrono::steady_clock::time_point) override {
        while (!bytes.empty()) {
            // MSG_NOSIGNAL makes a write to a closed peer return an error. Without it SIGPIPE
            // would end the whole test program.
            ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) throw gx::Failure("I/O: write failed");
            bytes = bytes.subspan(static_cast<std::size_t>(n));
        }
    }
    // Returns 0 when nothing came by the deadline and throws when the peer has closed, so the
    // caller can tell a time-out from a lost connection.
    std::size_t read_some(std::span<std::uint8_t> into, std::chrono::steady_clock::time_point deadline) override {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd_, POLLIN, 0};
        // A deadline already past gives a negative number, which poll would take as "wait without
        // end". The clamp to 0 turns it into a single look.
        if (::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count()))) <= 0) return 0;
        ssize_t n = ::recv(fd_, into.data(), into.size(), 0);
        // recv answers 0 when the peer has closed its side, so 0 is an error here and not an empty
        // read.
        if (n <= 0) throw gx::Failure("I/O: the server closed the connection");
        return static_cast<std::size_t>(n);
    }

private:
    int fd_;
};

// Writes the number with its highest byte first, as SFTP has it: 300000 is 0x000493E0 and becomes
// the bytes 00 04 93 E0.
std::string be32(std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (24 - 8 * i));
    return s;
}
// The high half goes first, so the eight bytes are in the same order as those of be32.
std::string be64(std::uint64_t v) { return be32(static_cast<std::uint32_t>(v >> 32)) + be32(static_cast<std::uint32_t>(v)); }
// A counted string: four bytes of length, then the bytes themselves. "F" takes five bytes, which
// is what the body offsets further down are reckoned from.
std::string str(const std::string& s) { return be32(static_cast<std::uint32_t>(s.size())) + s; }
// The length in front counts the type byte and the body but not its own four bytes, so a body of 4
// bytes is announced as 5.
std::string packet(std::uint8_t type, const std::string& body) {
    return be32(static_cast<std::uint32_t>(body.size() + 1)) + static_cast<char>(type) + body;
}
// The id must be that of the request being answered. The empty string at the end is the language
// tag that follows the message in this reply.
std::string status(std::uint32_t id, std::uint32_t code, const std::string& msg) {
    return packet(101, be32(id) + be32(code) + str(msg) + str(""));
}

// One request as the scripts see it. The body starts after the id, so offset 0 is the first field
// of the request itself.
struct Received {
    std::uint8_t type;
    std::uint32_t id;
    std::string body;
};

// The server side of a socket pair: a script answers each request (or stays silent).
class ScriptedSftp {
public:
    using Script = std::function<std::string(const Received&)>;
    // Opens the socket pair and starts the thread that plays the server. The script runs on that
    // thread, so what it shares with the test body needs an atomic, a lock, or to be left alone by
    // one of the two. With answer_version false the greeting is read and never answered.
    ScriptedSftp(std::string version_extensions, Script script, bool answer_version = true) {
        int fds[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
        client_fd_ = fds[0];
        server_fd_ = fds[1];
        // The arguments are captured by value because the thread goes on using them after the
        // constructor has returned.
        thread_ = std::thread([this, version_extensions, script, answer_version] {
            bool first = true;
            while (true) {
                // A short result means the socket was shut down or failed, which is how the thread
                // comes to its end.
                std::string head = take(4);
                if (head.size() < 4) return;
                // The casts to uint8_t matter where char is signed: a byte such as 0x93 would
                // otherwise widen to a negative number and spoil the length.
                std::uint32_t n = (std::uint8_t(head[0]) << 24) | (std::uint8_t(head[1]) << 16) |
                                  (std::uint8_t(head[2]) << 8) | std::uint8_t(head[3]);
                std::string body = take(n);
                if (body.size() < n) return;
                // The client's first packet is its greeting, which has no request id. It is
                // handled apart, and neither the script nor the log gets to see it.
                if (first) {
                    first = false;
                    // Answers protocol version 3. The extensions are name and value pairs already
                    // packed as counted strings, put behind the version number as they are.
                    if (answer_version) put(packet(2, be32(3) + version_extensions));
                    continue;
                }
                // Byte 0 is the type, bytes 1 to 4 are the id and the rest is the body. substr
                // throws on a packet under five bytes, so each request after the greeting must
                // carry an id.
                Received r{static_cast<std::uint8_t>(body[0]), 0, body.substr(5)};
                for (int i = 1; i < 5; ++i) r.id = (r.id << 8) | std::uint8_t(body[i]);
                {
                    // The request is logged before its reply goes out. Once the client has an
                    // answer, log() is sure to hold the request it belongs to.
                    std::lock_guard g(mutex_);
                    log_.push_back(r);
                }
                // Called outside the lock, so a slow script doesn't hold up log(). An empty string
                // from the script sends nothing and leaves the request unanswered.
                put(script(r));
            }
        });
    }
    ~ScriptedSftp() {
        ::shutdown(client_fd_, SHUT_RDWR);
        ::shutdown(server_fd_, SHUT_RDWR);
        // The shutdowns above wake a recv that is still blocked, so the join can't hang on it. The
        // descriptors are closed after the join, since a number closed earlier could be handed out
        // again while the thread still uses it.
        thread_.join();
        ::close(client_fd_);
        ::close(server_fd_);
    }
    // The object keeps ownership and closes this descriptor in its destructor, so a channel built
    // on it must not be used after that.
    int client_fd() const { return client_fd_; }
    // Lets a script shut down the sending side from within, to play a server that goes away.
    int server_fd() const { return server_fd_; }
    // Returns a copy taken under the lock, because the server thread may append while the test
    // walks the list.
    std::vector<Received> log() {
        std::lock_guard g(mutex_);
        return log_;
    }
    // Whether more request bytes are waiting within the time.
    bool more_within(std::chrono::milliseconds t) {
        // Looks without reading, so the waiting bytes are still there for the next take(). It is
        // meant to be called from a script, where it holds the server thread for up to t. A closed
        // peer also counts as readable.
        pollfd p{server_fd_, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(t.count())) > 0;
    }
    void put(const std::string& s) {
        if (!s.empty()) ::send(server_fd_, s.data(), s.size(), MSG_NOSIGNAL);
    }

private:
    // Gathers exactly n bytes, since one recv on a stream may bring less than a packet. When the
    // socket ends early it returns what came, and the caller finds that out by the size.
    std::string take(std::size_t n) {
        std::string s(n, '\0');
        std::size_t got = 0;
        while (got < n) {
            ssize_t k = ::recv(server_fd_, s.data() + got, n - got, 0);
            if (k <= 0) return s.substr(0, got);
            got += static_cast<std::size_t>(k);
        }
        return s;
    }
    int client_fd_, server_fd_;
    // Started in the constructor's body, when mutex_ and log_ below already exist, and joined in
    // the destructor's body, before they go.
    std::thread thread_;
    // Guards log_, which the server thread appends to and the test thread copies.
    std::mutex mutex_;
    std::vector<Received> log_;
};

// The client sends the handle back as a counted string at the front of later requests, so its
// length decides where their other fields lie: with "H1" the next field is at 4 + 2 = 6, with "F"
// at 4 + 1 = 5.
std::string handle_reply(std::uint32_t id, const std::string& h) { return packet(102, be32(id) + str(h)); }

// The greeting is swallowed, so it is the start itself that has to run out of time.
TEST(SftpClient, SilentServerTimesOut) {
    ScriptedSftp server("", [](const Received&) { return std::string(); }, false);
    FdChannel ch(server.client_fd());
    gx::SftpClient client(ch, 300ms);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(failure_of([&] { client.start(); }), "Timeout");
    // A loose bound over the 300 ms limit: it allows for a slow machine but still catches a wait
    // that ignores the limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // A request after the time-out answers the same error, without waiting again.
    EXPECT_EQ(failure_of([&] { client.stat("/x"); }), "Timeout");
}

// Here the greeting is answered and the request is not, so the time limit is shown to hold for a
// single request as well as for the start.
TEST(SftpClient, RequestWithoutReplyTimesOut) {
    ScriptedSftp server("", [](const Received&) { return std::string(); });
    FdChannel ch(server.client_fd());
    gx::SftpClient client(ch, 300ms);
    client.start();
    EXPECT_EQ(failure_of([&] { client.open("/a", gx::kOpenRead); }), "Timeout");
}

TEST(SftpClient, ErrorTexts) {
    struct Row {
        const char* name;
        // Takes the request's id, because the reply has to carry it to be matched with the
        // request.
        std::function<std::string(std::uint32_t)> reply;
        // An empty text means that just the "I/O: " prefix is checked, as the words after it come
        // from the channel and not from the client.
        std::string text;
    };
    // The "too long" row announces 300000 bytes and sends one, so the client has to refuse on the
    // length alone and not wait for the rest. The "\x01" of the last row is a mark for the script
    // below and is not sent.
    const Row rows[] = {
        // A message that only repeats the status's name (or none) gives way to the path.
        {"no such file", [](std::uint32_t id) { return status(id, 2, "No such file"); }, "No such file: /a"},
        {"no message", [](std::uint32_t id) { return status(id, 2, ""); }, "No such file: /a"},
        {"permission", [](std::uint32_t id) { return status(id, 3, "nope"); }, "Permission denied: nope"},
        {"failure", [](std::uint32_t id) { return status(id, 4, "Failure"); }, "Failure: /a"},
        {"failure with its own words", [](std::uint32_t id) { return status(id, 4, "Disk quota exceeded"); },
         "Failure: Disk quota exceeded"},
        {"unsupported", [](std::uint32_t id) { return status(id, 8, "x"); }, "Operation unsupported: x"},
        {"unknown code", [](std::uint32_t id) { return status(id, 42, "odd"); }, "Unknown status 42: odd"},
        {"wrong kind", [](std::uint32_t id) { return packet(103, be32(id) + str("data")); }, "Unexpected packet"},
        {"too long", [](std::uint32_t) { return be32(300000) + std::string(1, char(101)); },
         "Limit exceeded: a reply of 300000 bytes is over the packet limit of 262144"},
        {"closed", [](std::uint32_t) { return std::string("\x01"); }, ""},
    };
    for (const Row& row : rows) {
        // Declared before it is assigned because the script refers to the server it belongs to.
        // That is sound since the script first runs on a request, and the client that makes one is
        // created after the assignment.
        std::unique_ptr<ScriptedSftp> server;
        server = std::make_unique<ScriptedSftp>("", [&](const Received& r) {
            std::string out = row.reply(r.id);
            // Closing just the sending side lets the client read an end of stream in place of a
            // reply, while its own request was still delivered.
            if (out == "\x01") {
                ::shutdown(server->server_fd(), SHUT_WR);
                return std::string();
            }
            return out;
        });
        FdChannel ch(server->client_fd());
        gx::SftpClient client(ch, test_support::scaled(2s));
        client.start();
        std::string got = failure_of([&] { client.open("/a", gx::kOpenRead); });
        // rfind with position 0 can match at the very start alone, so a result of 0 means "begins
        // with".
        if (row.text.empty()) EXPECT_EQ(got.rfind("I/O: ", 0), 0u) << row.name << ": " << got;
        else EXPECT_EQ(got, row.text) << row.name;
    }
}

// The script holds back the write replies until the client stops sending, so the count of held
// requests shows how many writes the client keeps in flight.
TEST(SftpClient, LimitsExtensionAndPipelinedWrites) {
    // Atomics, because the server thread counts and the test thread reads the result. ids below is
    // touched by the script alone and needs no guard.
    std::atomic<int> pending{0}, most{0};
    std::vector<std::uint32_t> ids;
    std::unique_ptr<ScriptedSftp> server;
    server = std::make_unique<ScriptedSftp>(str("limits@openssh.com") + str("1") + str("posix-rename@openssh.com") + str("1"),
                                            [&](const Received& r) -> std::string {
        // Answers the limits in the order packet, read, write and one more that the test doesn't
        // look at. The three different numbers make a mix-up of fields visible in the checks
        // below.
        if (r.type == 200) return packet(201, be32(r.id) + be64(4096) + be64(1000) + be64(700) + be64(0));
        if (r.type == 3) return handle_reply(r.id, "H1");
        if (r.type == 6) {
            ids.push_back(r.id);
            // Counted before the wait below, so the write that has just come is included.
            most = std::max(most.load(), ++pending);
            // While more bytes come within the pause this write stays unanswered. A client that
            // waited for each reply would be stuck at one pending write, and the pause would then
            // end the batch with most at 1.
            if (server->more_within(test_support::scaled(100ms))) return std::string();
            std::string out;
            // The whole batch is answered at once and the counters start again, so most is the
            // largest batch and not a running total.
            for (std::uint32_t id : ids) out += status(id, 0, "");
            ids.clear();
            pending = 0;
            return out;
        }
        return status(r.id, 0, "");
    });
    FdChannel ch(server->client_fd());
    gx::SftpClient client(ch, test_support::scaled(2s));
    client.start();
    EXPECT_EQ(client.max_packet(), 4096u);
    EXPECT_EQ(client.read_chunk(), 1000u);
    // The argument is the length of the handle. A packet of 4096 would leave 4096 - 21 - 2 = 4073
    // bytes for data, so the server's write limit of 700 is the smaller one and decides.
    EXPECT_EQ(client.write_chunk(2), 700u);
    EXPECT_TRUE(client.has_extension("posix-rename@openssh.com"));
    // 14005 bytes make 20 writes of 700 and a last one of 5. That is more than the 8 in flight
    // checked below, so the window fills, and it ends on an uneven piece.
    std::vector<std::uint8_t> data(700 * 20 + 5, 7);
    std::string h = client.open("/f", gx::kOpenWriteCreateTruncate);
    client.write_from_start(h, data);
    client.close(h);
    EXPECT_EQ(most.load(), 8);
    // Every byte was sent once, in order of offset, in pieces of at most 700.
    std::uint64_t expected_offset = 0;
    // By now the close has been answered, so the log already holds the writes sent before it.
    for (const Received& r : server->log()) {
        if (r.type != 6) continue;
        std::uint64_t off = 0;
        // With the two-byte handle "H1" the body is 4 + 2 bytes of handle, then the offset in 8
        // bytes from position 6 and the data length in 4 bytes from position 14.
        for (int i = 0; i < 8; ++i) off = (off << 8) | std::uint8_t(r.body[6 + i]);
        std::uint32_t len = 0;
        for (int i = 0; i < 4; ++i) len = (len << 8) | std::uint8_t(r.body[14 + i]);
        // The expected offset is the sum of the lengths so far, so a gap, an overlap or a change
        // of order shows at the first write it touches.
        EXPECT_EQ(off, expected_offset);
        EXPECT_LE(len, 700u);
        expected_offset += len;
    }
    EXPECT_EQ(expected_offset, data.size());
}

TEST(SftpClient, WithoutLimitsTheChunksFollowThePacketLength) {
    ScriptedSftp server("", [](const Received& r) { return status(r.id, 0, ""); });
    FdChannel ch(server.client_fd());
    gx::SftpClient client(ch, test_support::scaled(2s));
    client.start();
    // A data reply has 9 bytes around its data: 1 of type, 4 of id and 4 of length. That leaves
    // 262135 in the largest packet.
    EXPECT_EQ(client.read_chunk(), 262144u - 9);
    // A write request has 21 bytes besides the handle and data: 1 of type, 4 of id, 4 of handle
    // length, 8 of offset and 4 of data length. A handle of 4 leaves 262119.
    EXPECT_EQ(client.write_chunk(4), 262144u - 21 - 4);
    EXPECT_FALSE(client.has_extension("posix-rename@openssh.com"));
}

// Pins the exact requests: each parent is looked up from the top down and made when it is missing,
// and the last part of the path, the file itself, is left alone.
TEST(SftpClient, ParentFoldersAreStatThenMade) {
    struct Row {
        const char* path;
        std::vector<std::string> requests;  // "STAT x" / "MKDIR x"
    };
    // The script knows "/plugins" alone, so the first row makes two folders and not three. A
    // folder just made doesn't spare the lookup of the next. A doubled slash stays in the path
    // that is sent but doesn't count as a folder of its own.
    const Row rows[] = {
        {"/plugins/Shop/data/x.yml",
         {"STAT /plugins", "STAT /plugins/Shop", "MKDIR /plugins/Shop", "STAT /plugins/Shop/data", "MKDIR /plugins/Shop/data"}},
        {"x.yml", {}},
        {"/x.yml", {}},
        {"a//b/x", {"STAT a", "MKDIR a", "STAT a//b", "MKDIR a//b"}},
    };
    for (const Row& row : rows) {
        ScriptedSftp server("", [](const Received& r) -> std::string {
            // Reads just the low two bytes of the four-byte length, which is enough for a path
            // under 65536 bytes.
            std::string path = r.body.substr(4, (std::uint8_t(r.body[2]) << 8) | std::uint8_t(r.body[3]));
            // An attributes reply whose flags are 0 carries no fields at all, so for the client
            // the path exists but nothing more is known of it.
            if (r.type == 17 && path == "/plugins") return packet(105, be32(r.id) + be32(0));
            if (r.type == 17) return status(r.id, 2, "No such file");
            return status(r.id, 0, "");
        });
        FdChannel ch(server.client_fd());
        gx::SftpClient client(ch, test_support::scaled(2s));
        client.start();
        gx::remote_create_parents(client, row.path);
        // A request that isn't type 17 is written down as MKDIR, so a request of some unexpected
        // kind also makes the lists differ.
        std::vector<std::string> got;
        for (const Received& r : server.log())
            got.push_back(std::string(r.type == 17 ? "STAT " : "MKDIR ") +
                          r.body.substr(4, (std::uint8_t(r.body[2]) << 8) | std::uint8_t(r.body[3])));
        EXPECT_EQ(got, row.requests) << row.path;
    }
}

// Reads back what be64 writes. The caller must make sure that eight bytes are there from at, as
// operator[] doesn't check. The cast keeps bytes of 0x80 and up from turning negative.
std::uint64_t be64_at(const std::string& s, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | std::uint8_t(s[at + i]);
    return v;
}
// The four-byte counterpart, undoing be32 under the same condition on at.
std::uint32_t be32_at(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | std::uint8_t(s[at + i]);
    return v;
}

// Test content in which a misplaced block shows. By i * 131 alone the bytes repeat after 251, so a
// block moved by a multiple of 251 would look right. The second term adds one more for each 4099
// bytes: position 4099 holds 81 and not 80, which breaks the repetition.
std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 4099) % 251);
    return s;
}

// A scripted file server for READ requests of the handle "F": how the reads are answered.
struct ReadServer {
    // InOrder answers each read at once. ReversedBatches gathers replies and sends the newest
    // first, so the client has to place data by request and not by arrival.
    enum class Order { InOrder, ReversedBatches };
    // The whole file as served. Reads are cut off at its end, and a read from its end or past it
    // is answered with the end of file.
    std::string content;
    Order order = Order::InOrder;  // replies in reversed batches: out of order
    std::function<std::uint32_t(std::uint64_t offset, std::uint32_t length)> cut;  // bytes answered; null: all
    std::function<std::string(std::uint32_t id, std::uint64_t offset)> instead;    // a reply in place of data
    std::optional<std::uint64_t> reported_size;  // the size FSTAT answers; absent: "Operation unsupported"
    // Copied into the server by start(), so it has to be filled in before.
    std::string extensions;

    // Written by the server thread and read by the test, hence atomic.
    std::atomic<int> reads{0}, most_in_flight{0};
    std::unique_ptr<ScriptedSftp> server;

    // Set the fields above before calling this, since the script reads them on the server thread
    // without a lock. The script keeps a pointer to this object, so it must stay where it is while
    // the server runs.
    void start() {
        server = std::make_unique<ScriptedSftp>(extensions, [this](const Received& r) -> std::string {
            // Announces reads of at most 20000 bytes. This is used in the rows that name the
            // limits extension.
            if (r.type == 200) return packet(201, be32(r.id) + be64(32768) + be64(20000) + be64(20000) + be64(0));
            if (r.type == 3) return handle_reply(r.id, "F");
            // The 8 compared here is a kind of request, while the 8 in the reply is a status code.
            // The two are separate numberings.
            if (r.type == 8) {
                if (!reported_size) return status(r.id, 8, "Operation unsupported");
                // The 1 marks that a size follows. The value is what the test wants reported,
                // which needn't be the length of content.
                return packet(105, be32(r.id) + be32(1) + be64(*reported_size));
            }
            // Each STAT gets size 7, whatever the path. The tests ask for "/other" after a read
            // and look for the 7 to see that the client isn't handed a leftover reply.
            if (r.type == 17) return packet(105, be32(r.id) + be32(1) + be64(7));
            if (r.type != 5) return status(r.id, 0, "");
            // The handle "F" takes 4 + 1 bytes, so the offset is at 5 and the length, eight bytes
            // on, at 13.
            std::uint64_t offset = be64_at(r.body, 5);
            std::uint32_t length = be32_at(r.body, 13);
            ++reads;
            std::string reply;
            // An empty answer from instead means "no change for this offset", and the usual data
            // reply is built.
            if (instead) reply = instead(r.id, offset);
            if (reply.empty()) {
                // An offset equal to the size is already the end, so an empty file answers its
                // very first read this way.
                if (offset >= content.size()) {
                    reply = status(r.id, 1, "End of file");
                } else {
                    // The minimum is taken in 64 bits and narrowed afterwards, when it is at most
                    // length. For a file of 200003 bytes, 20000 asked for at offset 200000 gives
                    // 3.
                    std::uint32_t n = static_cast<std::uint32_t>(std::min<std::uint64_t>(length, content.size() - offset));
                    // Taken as a minimum, so cut can shorten a reply but never stretch it past the
                    // request or the file.
                    if (cut) n = std::min(n, cut(offset, length));
                    reply = packet(103, be32(r.id) + str(content.substr(offset, n)));
                }
            }
            if (order == Order::InOrder) {
                // In this order nothing is held, so 1 is recorded however many requests the client
                // has sent ahead. The figure tells something about the client in the reversed
                // order alone.
                most_in_flight = std::max(most_in_flight.load(), 1);
                return reply;
            }
            // Held until as many as the client keeps in flight have come, or no more come.
            held.push_back(reply);
            // Each held reply stands for a request the client sent without having an answer, so
            // the size of held is the number in flight.
            most_in_flight = std::max(most_in_flight.load(), static_cast<int>(held.size()));
            // The pause is what lets the tail of a file through: when fewer reads than a full
            // batch remain, the client sends no more and would wait for ever on a batch that can't
            // fill.
            if (held.size() < gx::SftpClient::kReadsInFlight && server->more_within(test_support::scaled(100ms))) return std::string();
            std::string out;
            // The newest reply goes out first, and all of them in one piece.
            for (auto it = held.rbegin(); it != held.rend(); ++it) out += *it;
            held.clear();
            return out;
        });
    }
    // Replies built but not yet sent. The script alone touches it, so it needs no lock.
    std::vector<std::string> held;
};

// Each row reads a whole file through remote_read_file and compares it byte for byte, then checks
// that the requests stayed within the size and number allowed.
TEST(SftpClient, PipelinedReadsAreByteExact) {
    const std::size_t chunk = gx::SftpClient::kReadRequestSize;
    struct Row {
        const char* name;
        std::size_t size;
        ReadServer::Order order;
        bool short_reads;
        // What the server claims as the size, apart from the true one. With nullopt the request
        // for it is refused.
        std::optional<std::uint64_t> reported;
        bool limits;  // the server announces reads of at most 20000 bytes
    };
    const auto in_order = ReadServer::Order::InOrder;
    const auto reversed = ReadServer::Order::ReversedBatches;
    // The sizes sit on both sides of one request, where an off-by-one would show. 3'000'017 fills
    // many requests and is no round number. With a reported size of 10 for 200'003 bytes the whole
    // file must still come, so the reported size can't be taken as the end.
    const Row rows[] = {
        {"empty", 0, in_order, false, 0, false},
        {"one byte", 1, in_order, false, 1, false},
        {"one request less a byte", chunk - 1, in_order, false, chunk - 1, false},
        {"exactly one request", chunk, in_order, false, chunk, false},
        {"one request and a byte", chunk + 1, reversed, false, chunk + 1, false},
        {"multi-MB, in order", 3'000'017, in_order, false, 3'000'017, false},
        {"multi-MB, replies out of order", 3'000'017, reversed, false, 3'000'017, false},
        {"multi-MB, short reads", 3'000'017, reversed, true, 3'000'017, false},
        {"size not reported", 200'003, in_order, false, std::nullopt, false},
        {"reported size too small", 200'003, in_order, false, 10, false},
        {"server read limit", 200'003, reversed, false, 200'003, true},
    };
    for (const Row& row : rows) {
        ReadServer rs;
        rs.content = pattern(row.size);
        rs.order = row.order;
        rs.reported_size = row.reported;
        if (row.limits) rs.extensions = str("limits@openssh.com") + str("1");
        // Some requests are answered in part: at most a third, at least one byte.
        if (row.short_reads)
            rs.cut = [](std::uint64_t offset, std::uint32_t length) -> std::uint32_t {
                // A third is rounded down, so a request for 2 bytes would get 0. The minimum of 1
                // prevents that, because empty data counts as the end of the file and would cut
                // the read short.
                return offset % 3 == 0 ? length : std::max<std::uint32_t>(1, length / 3);
            };
        rs.start();
        FdChannel ch(rs.server->client_fd());
        gx::SftpClient client(ch, test_support::scaled(5s));
        client.start();
        std::vector<std::uint8_t> got = gx::remote_read_file(client, "/f");
        // Stops the test here on a wrong size, as the checks that follow would say nothing more.
        ASSERT_EQ(got.size(), row.size) << row.name;
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print two texts of several
        // megabytes.
        EXPECT_TRUE(std::string(got.begin(), got.end()) == rs.content) << row.name;
        // The reply to the close was dropped and the client still answers the next request.
        EXPECT_EQ(client.stat("/other").size, 7u) << row.name;
        // The largest read allowed in this row: the server's announced 20000, or else the client's
        // own request size.
        const std::size_t request = row.limits ? 20000 : chunk;
        // A file smaller than the whole window can't fill it, so the full count is asked for just
        // where there is enough to read.
        if (row.order == reversed && row.size > request * gx::SftpClient::kReadsInFlight) {
            EXPECT_EQ(rs.most_in_flight.load(), static_cast<int>(gx::SftpClient::kReadsInFlight)) << row.name;
        }
        for (const Received& r : rs.server->log()) {
            if (r.type == 5) {
                EXPECT_LE(be32_at(r.body, 13), request) << row.name;
            }
        }
        // Every byte was asked for once, the ends of file at most once per request in flight.
        if (!row.short_reads) {
            // For 200003 bytes in requests of 20000 this allows 10 + 1 reads for data and one more
            // window of reads that meet the end. Rows with short replies are left out, since what
            // is missing from a reply has to be asked for again.
            EXPECT_LE(rs.reads.load(), static_cast<int>(row.size / request + 1 + gx::SftpClient::kReadsInFlight)) << row.name;
        }
    }
}

// Shows how a read ends when the server doesn't simply deliver the file: which error text comes
// out, where an early end cuts the result, and that the client stays usable.
TEST(SftpClient, ReadEndsAndErrors) {
    const std::size_t chunk = gx::SftpClient::kReadRequestSize;
    struct Row {
        const char* name;
        std::size_t size;
        std::function<std::string(std::uint32_t id, std::uint64_t offset)> instead;
        std::string result;  // the error text; empty: the read succeeds
        std::size_t length;  // the length read when it succeeds
    };
    // The middle rows disturb a single offset while the reads around it succeed. In "file grew"
    // the reads before and after 4 * chunk both carry data, so the result must be cut at the
    // lowest end found and not at the last data received.
    const Row rows[] = {
        {"error in the middle keeps its text", 3'000'000,
         [](std::uint32_t id, std::uint64_t offset) { return offset >= 1'000'000 ? status(id, 4, "read error on disk") : ""; },
         "Failure: read error on disk", 0},
        {"permission error on the first read", 10,
         [](std::uint32_t id, std::uint64_t) { return status(id, 3, "denied"); }, "Permission denied: denied", 0},
        {"a packet of the wrong kind", 3'000'000,
         [](std::uint32_t id, std::uint64_t offset) { return offset == 5 * chunk ? handle_reply(id, "x") : ""; },
         "Unexpected packet", 0},
        {"more data than asked for", 3'000'000,
         [](std::uint32_t id, std::uint64_t offset) {
             // One byte more than was asked for, the smallest reply that breaks the rule.
             return offset == 2 * chunk ? packet(103, be32(id) + str(std::string(chunk + 1, 'x'))) : "";
         },
         "Malformed reply from the server", 0},
        // The file shrank while it was read: the end of file comes early and the rest is dropped.
        {"file shrank", 3'000'000,
         [](std::uint32_t id, std::uint64_t offset) { return offset >= 10 * chunk ? status(id, 1, "") : ""; }, "",
         10 * chunk},
        // The file grew: the end found first holds, data from past it is dropped.
        {"file grew", 3'000'000,
         [](std::uint32_t id, std::uint64_t offset) { return offset == 4 * chunk ? status(id, 1, "") : ""; }, "",
         4 * chunk},
        {"empty data counts as the end", 3'000'000,
         [](std::uint32_t id, std::uint64_t offset) { return offset == 7 * chunk ? packet(103, be32(id) + str("")) : ""; },
         "", 7 * chunk},
    };
    for (const Row& row : rows) {
        ReadServer rs;
        rs.content = pattern(row.size);
        // In reversed batches, data from behind the end or the error arrives before it, which is
        // the harder case for the client.
        rs.order = ReadServer::Order::ReversedBatches;
        rs.instead = row.instead;
        // The full size is reported even in rows that end early, so the end has to come from the
        // replies and not from this number.
        rs.reported_size = row.size;
        rs.start();
        FdChannel ch(rs.server->client_fd());
        gx::SftpClient client(ch, test_support::scaled(5s));
        client.start();
        std::vector<std::uint8_t> got;
        // got is assigned inside the call, so it stays empty when the read throws.
        std::string error = failure_of([&] { got = gx::remote_read_file(client, "/f"); });
        if (row.result.empty()) {
            EXPECT_EQ(error, "<no failure>") << row.name;
            EXPECT_EQ(got.size(), row.length) << row.name;
            EXPECT_TRUE(std::string(got.begin(), got.end()) == rs.content.substr(0, row.length)) << row.name;
        } else {
            EXPECT_EQ(error, row.result) << row.name;
        }
        // Replies still in flight at the error are dropped: the next request gets its own.
        EXPECT_EQ(client.stat("/other").size, 7u) << row.name;
        // The handle was closed.
        bool closed = false;
        // Looks for a request of type 4 for up to a second, 100 rounds of 10 ms, as the log is
        // filled on another thread.
        for (int i = 0; i < 100 && !closed; ++i) {
            for (const Received& r : rs.server->log()) closed = closed || r.type == 4;
            if (!closed) std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(closed) << row.name;
    }
}

// The streamed read hands every byte to the sink at its offset, whatever the order and size of
// the replies, and answers where the file ends.
TEST(SftpClient, StreamedReadFeedsTheSink) {
    const std::size_t chunk = gx::SftpClient::kReadRequestSize;
    struct Row {
        const char* name;
        std::size_t size;
        bool short_reads;
        std::function<std::string(std::uint32_t id, std::uint64_t offset)> instead;
        std::size_t length;
    };
    // A null function converts to an empty std::function, which ReadServer takes as "no
    // replacement".
    const Row rows[] = {
        {"empty", 0, false, nullptr, 0},
        {"short reads out of order", 3'000'017, true, nullptr, 3'000'017},
        {"file grew: the first end holds", 3'000'000, false,
         [](std::uint32_t id, std::uint64_t offset) { return offset == 4 * chunk ? status(id, 1, "") : ""; }, 4 * chunk},
    };
    for (const Row& row : rows) {
        ReadServer rs;
        rs.content = pattern(row.size);
        rs.order = ReadServer::Order::ReversedBatches;
        rs.instead = row.instead;
        rs.reported_size = row.size;
        if (row.short_reads)
            rs.cut = [](std::uint64_t offset, std::uint32_t length) -> std::uint32_t {
                return offset % 3 == 0 ? length : std::max<std::uint32_t>(1, length / 3);
            };
        rs.start();
        FdChannel ch(rs.server->client_fd());
        gx::SftpClient client(ch, test_support::scaled(5s));
        client.start();
        // read_into works on a handle the caller has opened, unlike remote_read_file, which takes
        // a path.
        std::string handle = client.open("/f", gx::kOpenRead);
        std::string got;
        // One flag for each byte of the file. The server sends nothing past its content, so offset
        // + i stays below row.size.
        std::vector<bool> seen(row.size, false);
        bool twice = false;
        std::uint64_t length = client.read_into(handle, [&](std::uint64_t offset, std::span<const std::uint8_t> bytes) {
            // Later parts may come first, so the buffer grows to the furthest byte seen. The gap
            // before it holds zeros until its own data arrives.
            if (got.size() < offset + bytes.size()) got.resize(offset + bytes.size());
            std::memcpy(got.data() + offset, bytes.data(), bytes.size());
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                // Notes a byte delivered a second time, which the plain comparison of contents
                // would miss because the same value would be written again.
                twice = twice || seen[offset + i];
                seen[offset + i] = true;
            }
        });
        // The returned length is where the file ends, and that may be less than what the sink was
        // given.
        EXPECT_EQ(length, row.length) << row.name;
        EXPECT_FALSE(twice) << row.name;
        // At least, not exactly: data from past the end may have reached the sink before the end
        // was known. That is why just the first row.length bytes are compared.
        ASSERT_GE(got.size(), row.length) << row.name;
        EXPECT_TRUE(got.substr(0, row.length) == rs.content.substr(0, row.length)) << row.name;
    }
    // A sink that throws ends the read with its text; the client goes on answering.
    ReadServer rs;
    rs.content = pattern(3'000'000);
    rs.reported_size = 3'000'000;
    rs.start();
    FdChannel ch(rs.server->client_fd());
    gx::SftpClient client(ch, test_support::scaled(5s));
    client.start();
    std::string handle = client.open("/f", gx::kOpenRead);
    std::string error = failure_of([&] {
        // The sink fails a third of the way into the file, at a point where other reads may still
        // be in flight. The stat below has to get its own reply and not one of theirs.
        client.read_into(handle, [](std::uint64_t offset, std::span<const std::uint8_t>) {
            if (offset >= 1'000'000) throw gx::Failure("No space left on device");
        });
    });
    EXPECT_EQ(error, "No space left on device");
    EXPECT_EQ(client.stat("/other").size, 7u);
}

// A replacing write that fails after its temporary was opened removes the temporary,
// unless the connection is broken.
TEST(SftpClient, FailedReplaceRemovesTheTemporary) {
    struct Row {
        const char* name;
        // Sees each request before the usual answers do, apart from the first one of type 200.
        std::function<std::string(const Received&)> fault;  // a reply in place of the usual; empty: usual
        std::string text;
        // Whether a request to remove the temporary has to appear in the log.
        bool removed;
    };
    // In the last row "-" stands for silence. An empty string couldn't say that, since it already
    // means "answer as usual".
    const Row rows[] = {
        {"a write fails with others in flight",
         [](const Received& r) { return r.type == 6 && be64_at(r.body, 6) >= 5000 ? status(r.id, 4, "No space left") : ""; },
         "Failure: No space left", true},
        {"the close fails", [](const Received& r) { return r.type == 4 ? status(r.id, 4, "flush failed") : ""; },
         "Failure: flush failed", true},
        {"the rename fails", [](const Received& r) { return r.type == 200 ? status(r.id, 4, "Is a directory") : ""; },
         "Failure: Is a directory", true},
        {"the server stops answering the writes", [](const Received& r) { return r.type == 6 ? std::string("-") : ""; },
         "Timeout", false},
    };
    for (const Row& row : rows) {
        // The limits request and the posix rename both arrive as type 200. The script takes the
        // first as the limits, before it asks for a fault, so the fault of the "rename fails" row
        // can't hit the limits by mistake.
        bool limits_sent = false;
        ScriptedSftp server(str("posix-rename@openssh.com") + str("1") + str("limits@openssh.com") + str("1"),
                            [&](const Received& r) -> std::string {
            if (r.type == 200 && !limits_sent) {
                limits_sent = true;
                // Writes of at most 1000 bytes split the 20000 bytes below into 20 requests, so
                // there are others about when one of them fails.
                return packet(201, be32(r.id) + be64(4096) + be64(1000) + be64(1000) + be64(0));
            }
            std::string fault = row.fault(r);
            if (fault == "-") return std::string();
            if (!fault.empty()) return fault;
            if (r.type == 7) return status(r.id, 2, "No such file");
            if (r.type == 3) return handle_reply(r.id, "T");
            return status(r.id, 0, "");
        });
        FdChannel ch(server.client_fd());
        // One row waits this limit out in full, so it is kept short.
        gx::SftpClient client(ch, 500ms);
        client.start();
        std::vector<std::uint8_t> bytes(20000, 1);
        EXPECT_EQ(failure_of([&] { gx::remote_write_file(client, "/d/f.yml", bytes); }), row.text) << row.name;
        std::string opened, removed;
        for (const Received& r : server.log()) {
            // The first counted string of the body. It is a path in the requests of types 3 and
            // 13, the two that are used below. For others it may be a handle or a name and is
            // ignored.
            std::string path = r.body.substr(4, be32_at(r.body, 0));
            if (r.type == 3) opened = path;
            if (r.type == 13) removed = path;
        }
        // The temporary lies in the target's own folder under a hidden name. The rest of the name
        // isn't pinned, so just the prefix is compared.
        EXPECT_EQ(opened.rfind("/d/.f.yml.gantrix-", 0), 0u) << row.name << ": " << opened;
        // With a broken connection no removal can be asked for, so the name stays empty. In the
        // other rows it must be the very path that was opened.
        EXPECT_EQ(removed, row.removed ? opened : "") << row.name;
    }
}

// ---- Local server folder -------------------------------------------------------------------

std::string read_all(const fs::path& p) {
    // A file that can't be opened gives an empty string and no error, so an absent file looks like
    // an empty one here. Tests that care about the difference ask fs::exists as well.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// OpenSSH's sftp-server over a socket pair, with posix-rename@openssh.com taken out of what it
// announces (its plain rename refuses to replace a file, as most servers'), and the stream cut
// when the client sends a rename past `cut_at_rename`.
class PlainRenameServer : public gx::SftpChannel {
public:
    // The number is how many plain renames get through before the cut: with 2 the third is
    // stopped. 0 means no cut at all.
    explicit PlainRenameServer(int cut_at_rename = 0) : cut_at_(cut_at_rename) {
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) throw std::runtime_error("socketpair");
        // The sockets were made close-on-exec, so the new program drops both. What it keeps are
        // the copies dup2 puts on 0 and 1, which don't inherit that flag. It therefore holds no
        // copy of the client's end and notices when that is closed.
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 0);
            dup2(fds[1], 1);
            // execl returns on failure alone. _exit then ends the child at once, without running
            // the exit handlers it shares with the test program.
            execl("/usr/lib/openssh/sftp-server", "sftp-server", nullptr);
            _exit(127);
        }
        ::close(fds[1]);
        // The parent has just let go of the server's end. If it kept a copy, the client would
        // never see an end of stream after the server died.
        fd_ = fds[0];
    }
    ~PlainRenameServer() override {
        ::close(fd_);
        // The client's end is closed first, which makes the server read an end of input and leave.
        // Waiting before that close would block for ever. waitpid then clears the ended child
        // away.
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    void write_all(std::span<const std::uint8_t> bytes, std::chrono::steady_clock::time_point) override {
        // Once cut, the connection stays dead for writing, so the client can't tidy up after the
        // failure, just as with a real loss.
        if (cut_) throw gx::Failure("I/O: cut");
        // Byte 4 follows the length and is the packet's type, with 18 the plain rename. This
        // counts on each packet coming in one call, from its first byte. With cut_at_ at 0 the
        // count isn't even kept.
        if (bytes.size() > 4 && bytes[4] == 18 && cut_at_ && ++renames_ > cut_at_) {
            cut_ = true;
            // Thrown before anything is sent, so the server never learns of this rename and the
            // files stay as the earlier ones left them.
            throw gx::Failure("I/O: cut");
        }
        FdChannel(fd_).write_all(bytes, {});
    }
    std::size_t read_some(std::span<std::uint8_t> into, std::chrono::steady_clock::time_point deadline) override {
        // The first read takes in the server's whole greeting, whatever the size of into, because
        // an extension can't be removed from a packet that is known in part.
        if (!version_seen_) {
            version_seen_ = true;
            std::string head = take(4, deadline);
            std::uint32_t n = (std::uint8_t(head[0]) << 24) | (std::uint8_t(head[1]) << 16) | (std::uint8_t(head[2]) << 8) |
                              std::uint8_t(head[3]);
            std::string body = take(n, deadline);
            // The five bytes kept in any case are the type and the version number. The extensions
            // start behind them.
            std::string kept = body.substr(0, 5);
            for (std::size_t at = 5; at < body.size();) {
                std::uint32_t a = be32_at(body, at);
                std::uint32_t b = be32_at(body, at + 4 + a);
                std::string name = body.substr(at + 4, a);
                if (name != "posix-rename@openssh.com") kept += body.substr(at, 8 + a + b);
                at += 8 + a + b;
            }
            // The length is worked out anew. With the old one the client would wait for the bytes
            // that were taken out.
            pending_ = be32(static_cast<std::uint32_t>(kept.size())) + kept;
        }
        // The changed greeting is handed out in as many pieces as the caller's buffer asks for.
        // Once it is used up, reads go straight to the socket.
        if (!pending_.empty()) {
            std::size_t n = std::min(into.size(), pending_.size());
            std::memcpy(into.data(), pending_.data(), n);
            pending_.erase(0, n);
            return n;
        }
        return FdChannel(fd_).read_some(into, deadline);
    }

private:
    // Within the class this hides the function of the same name above and gives the same result.
    static std::uint32_t be32_at(const std::string& s, std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | std::uint8_t(s[at + i]);
        return v;
    }
    // Returns all n bytes or throws. It can't answer 0 for a time-out as read_some does, since the
    // greeting is of no use in part.
    std::string take(std::size_t n, std::chrono::steady_clock::time_point deadline) {
        std::string s(n, '\0');
        for (std::size_t got = 0; got < n;) {
            // Worked out again in each round, so many small pieces together still have to keep to
            // the one deadline.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count()))) <= 0) throw gx::Failure("Timeout");
            ssize_t k = ::recv(fd_, s.data() + got, n - got, 0);
            if (k <= 0) throw gx::Failure("I/O: the server closed the connection");
            got += static_cast<std::size_t>(k);
        }
        return s;
    }

    // Renames allowed before the cut, or 0 for no cut.
    int cut_at_;
    int renames_ = 0;
    bool cut_ = false;
    bool version_seen_ = false;
    // What is left of the changed greeting and not yet given to the client.
    std::string pending_;
    // Owned here, unlike the descriptor of an FdChannel, and lent to a short-lived one for each
    // transfer.
    int fd_ = -1;
    pid_t pid_ = -1;
};

// File names, without their folder, that carry the temporary mark. They are sorted because a
// directory is walked in no fixed order.
std::vector<std::string> marked_names(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".gantrix-tmp.") != std::string::npos) found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

// A server without posix-rename: the new file is renamed in by a plain rename, the old one set
// aside meanwhile; a connection lost between the two renames leaves the old file under its marked
// name, and the next send puts it back before it writes. The name never holds a part.
TEST(SftpClient, WithoutPosixRenameTheOldFileIsSetAsideAndPutBack) {
    ASSERT_TRUE(fs::exists("/usr/lib/openssh/sftp-server")) << "needs OpenSSH's sftp-server (scripts/install-deps)";
    // The span just points into the string. A literal passed in makes a temporary string that
    // lives to the end of the calling expression, which is long enough for a call that finishes
    // within it, but the span must not be kept.
    auto as_bytes = [](const std::string& s) { return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()); };
    for (bool through_link : {false, true}) {
        SCOPED_TRACE(through_link ? "through a link" : "plain file");
        test_support::TempDir tmp;
        const std::string d = tmp.path().string();
        // target is the real file and sent the name the writes go to. They differ in the round
        // through a link, where the contents must change at target while the link at sent stays.
        const std::string target = d + "/plugins/real.yml";
        const std::string sent = through_link ? d + "/plugins/link.yml" : target;
        fs::create_directories(d + "/plugins");
        // A rename onto the link's own name would replace the link by a file, and this check would
        // catch it.
        auto check_link = [&] {
            if (through_link) EXPECT_EQ(fs::read_symlink(sent), "real.yml");
        };
        {
            // Each session has its own block, so the server has ended before the next session
            // looks at the folder.
            PlainRenameServer server;
            gx::SftpClient client(server, test_support::scaled(5s));
            client.start();
            EXPECT_FALSE(client.has_extension("posix-rename@openssh.com"));
            // A new file: one rename.
            gx::remote_write_file(client, target, as_bytes("old"), d);
            EXPECT_EQ(read_all(target), "old");
            // A mode given on purpose, so the check after the next write shows that the new file
            // takes over the old one's mode.
            ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
            if (through_link) fs::create_symlink("real.yml", sent);
            // Over an existing one, through the link when there is one.
            gx::remote_write_file(client, sent, as_bytes("second"), d);
            EXPECT_EQ(read_all(target), "second");
            EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0640));
            check_link();
            EXPECT_EQ(marked_names(d + "/plugins"), std::vector<std::string>{});
            if (through_link) {
                // A chain of links is followed to its end; a loop of links is refused.
                fs::create_symlink("link.yml", d + "/plugins/chain.yml");
                gx::remote_write_file(client, d + "/plugins/chain.yml", as_bytes("second"), d);
                EXPECT_EQ(read_all(target), "second");
                EXPECT_EQ(fs::read_symlink(d + "/plugins/chain.yml"), "link.yml");
                fs::create_symlink("loop-b", d + "/plugins/loop-a");
                fs::create_symlink("loop-a", d + "/plugins/loop-b");
                EXPECT_EQ(failure_of([&] { gx::remote_write_file(client, d + "/plugins/loop-a", as_bytes("x"), d); }),
                          d + "/plugins/loop-a: dowiązania na tej ścieżce prowadzą w kółko (pętla)");
                // A link out of the server folder is refused, as the Local folder refuses it.
                fs::create_directories(tmp / "outside");
                std::ofstream(tmp / "outside/secret.yml") << "secret";
                fs::create_symlink(tmp / "outside/secret.yml", d + "/plugins/out.yml");
                // The server folder is narrowed to plugins for this call. The outside folder lies
                // under d, so with d as the server folder the link would lead to a place that is
                // allowed.
                EXPECT_EQ(failure_of([&] { gx::remote_write_file(client, d + "/plugins/out.yml", as_bytes("x"), d + "/plugins"); }),
                          "Path '" + d + "/plugins/out.yml' is outside the server folder '" + d + "/plugins'.");
                EXPECT_EQ(read_all(tmp / "outside/secret.yml"), "secret");
                EXPECT_EQ(marked_names(d + "/plugins"), std::vector<std::string>{});
                EXPECT_EQ(marked_names(tmp / "outside"), std::vector<std::string>{});
                // Takes the extra links away, so the sessions below start from the real file and
                // its one link.
                for (const char* name : {"chain.yml", "loop-a", "loop-b", "out.yml"}) fs::remove(d + "/plugins/" + name);
            }
        }
        {
            // Lost after the old file went aside: it waits under its marked name.
            PlainRenameServer server(2);
            // Two renames go through and the third is stopped. At that point the old file has been
            // set aside and the new one is still under its temporary name, so the target doesn't
            // exist.
            gx::SftpClient client(server, test_support::scaled(5s));
            client.start();
            EXPECT_EQ(failure_of([&] { gx::remote_write_file(client, sent, as_bytes("third"), d); }), "I/O: cut");
            EXPECT_FALSE(fs::exists(target));
            std::vector<std::string> left = marked_names(d + "/plugins");
            ASSERT_EQ(left.size(), 2u);
            EXPECT_EQ(left[0].rfind(".real.yml.gantrix-tmp.", 0), 0u);
            EXPECT_EQ(left[1].rfind(".real.yml.gantrix-tmp.", 0), 0u);
            // The set-aside name has ".old." in it and the temporary's has not. The sorted order
            // doesn't tell which comes first, so it is looked up.
            const std::string aside = left[0].find(".old.") != std::string::npos ? left[0] : left[1];
            const std::string temp = aside == left[0] ? left[1] : left[0];
            EXPECT_EQ(read_all(d + "/plugins/" + aside), "second");
            EXPECT_EQ(read_all(d + "/plugins/" + temp), "third");
            check_link();
            // The abandoned temporary is old by the time of the next send.
            timespec times[2];
            clock_gettime(CLOCK_REALTIME, &times[0]);
            // Two hours back, for both the access and the change time. Just the temporary is aged,
            // so the last session can tell it from the younger one of the next send.
            times[0].tv_sec -= 2 * 3600;
            times[1] = times[0];
            ASSERT_EQ(::utimensat(AT_FDCWD, (d + "/plugins/" + temp).c_str(), times, 0), 0);
        }
        {
            // A send that breaks before its own renames still puts the old file back first.
            PlainRenameServer server(1);
            // One rename goes through, and it is spent on putting the old file back. The next one
            // is stopped, so the target holds "second" again and "fourth" waits under a temporary
            // name.
            gx::SftpClient client(server, test_support::scaled(5s));
            client.start();
            EXPECT_EQ(failure_of([&] { gx::remote_write_file(client, sent, as_bytes("fourth"), d); }), "I/O: cut");
            EXPECT_EQ(read_all(target), "second");
            check_link();
        }
        {
            PlainRenameServer server;
            gx::SftpClient client(server, test_support::scaled(5s));
            client.start();
            // The last send meets two leftovers: the temporary "third", made to look two hours
            // old, and "fourth", written moments ago. It removes the first and leaves the second,
            // which might belong to a send still running.
            gx::remote_write_file(client, sent, as_bytes("fifth"), d);
            EXPECT_EQ(read_all(target), "fifth");
            EXPECT_EQ(fs::status(target).permissions(), static_cast<fs::perms>(0640));
            check_link();
            // The dead temporaries are gone; the one of the send cut before its renames is young.
            std::vector<std::string> left = marked_names(d + "/plugins");
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(left[0].find(".old."), std::string::npos);
            EXPECT_EQ(read_all(d + "/plugins/" + left[0]), "fourth");
        }
    }
}

// A send cut between its two renames leaves the old file only under its set-aside name. Until it
// is put back it is still the file: a read, a listing, the look before a download, a page's load
// (which writes its defaults only over a missing file) and a send each find the old file, with its
// mode and owner, and no set-aside stays behind.
TEST(SftpClient, ASetAsideOldFileIsTheFileUntilItIsPutBack) {
    ASSERT_TRUE(fs::exists("/usr/lib/openssh/sftp-server")) << "needs OpenSSH's sftp-server (scripts/install-deps)";
    auto as_bytes = [](const std::string& s) { return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()); };
    auto text_of = [](const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); };
    const std::string owners = "owner's edits\n";
    struct Row {
        const char* name;
        // Runs the operation; answers what the file is to hold afterwards.
        std::function<std::string(gx::SftpClient&, const std::string& file, const std::string& server)> run;
        bool same_file;  // the old file itself, owner included (a send makes a new one)
    };
    // Each operation is run on a folder where the file is missing under its own name and waits as
    // a set-aside, beside the temporary of the cut send.
    const Row rows[] = {
        {"read",
         [&](gx::SftpClient& c, const std::string& file, const std::string&) {
             EXPECT_EQ(text_of(gx::remote_read_file(c, file)), owners);
             return owners;
         },
         true},
        {"listing",
         [&](gx::SftpClient& c, const std::string& file, const std::string&) {
             // The cut send's own temporary stays listed until a sweep takes it.
             std::vector<std::string> names;
             // The filter drops the cut send's temporary but keeps names with ".old.", so a
             // set-aside that showed up in the listing would make the comparison fail.
             for (const auto& e : gx::remote_list_dir(c, fs::path(file).parent_path().string()))
                 if (e.name.find(".gantrix-tmp.") == std::string::npos || e.name.find(".old.") != std::string::npos)
                     names.push_back(e.name);
             EXPECT_EQ(names, std::vector<std::string>{"ranks-config.yml"});
             return owners;
         },
         true},
        {"look before a download",
         [&](gx::SftpClient& c, const std::string& file, const std::string&) {
             EXPECT_EQ(failure_of([&] { gx::remote_check_readable(c, file); }), "<no failure>");
             return owners;
         },
         true},
        {"page load that writes defaults over a missing file",
         [&](gx::SftpClient& c, const std::string& file, const std::string& server) {
             // Acts as a page does: it writes defaults when told that the file is missing. If the
             // set-aside weren't found, the owner's text would be replaced and the check after run
             // would see the defaults.
             try {
                 EXPECT_EQ(text_of(gx::remote_read_file(c, file)), owners);
             } catch (const gx::Failure& e) {
                 // Just the missing file leads to the defaults. Another error is passed on, so it
                 // fails the row and isn't covered by a write.
                 if (std::string(e.what()).rfind("No such file: ", 0) != 0) throw;
                 gx::remote_write_file(c, file, as_bytes("defaults: true\n"), server);
             }
             return owners;
         },
         true},
        {"send",
         [&](gx::SftpClient& c, const std::string& file, const std::string& server) {
             gx::remote_write_file(c, file, as_bytes("new\n"), server);
             return std::string("new\n");
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test_support::TempDir tmp;
        const std::string d = tmp.path().string();
        const std::string file = d + "/plugins/ranks-config.yml";
        fs::create_directories(d + "/plugins");
        std::ofstream(file) << owners;
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        // Giving a file to another user needs root, so the owner is set and checked in that case
        // alone. The rest of the test runs for any user.
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(file.c_str(), 1234, 1234), 0);
        }
        // Taken before the cut, to compare the inode and the owner afterwards.
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        {
            // As in the test above, the cut comes after the old file went aside and before the new
            // one is in place.
            PlainRenameServer server(2);
            gx::SftpClient client(server, test_support::scaled(5s));
            client.start();
            EXPECT_EQ(failure_of([&] { gx::remote_write_file(client, file, as_bytes("cut send"), d); }), "I/O: cut");
        }
        // These two checks make sure that the cut left the state the row is about. Without them a
        // row could pass on a file that was never set aside.
        ASSERT_FALSE(fs::exists(file));
        ASSERT_EQ(marked_names(d + "/plugins").size(), 2u);
        {
            PlainRenameServer server;
            gx::SftpClient client(server, test_support::scaled(5s));
            client.start();
            const std::string want = row.run(client, file, d);
            // Read from the disk and not through the client, so it shows that the operation really
            // put the file back under its name.
            EXPECT_EQ(read_all(file), want);
        }
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        // The mask takes off the bits for the kind of file and leaves the mode. 0600 is asked for
        // in the send row too, where the file is a new one.
        EXPECT_EQ(after.st_mode & 07777, 0600u);
        if (row.same_file) {
            // The same inode means that the old file was renamed back. A copy with the same text
            // would have another one, and might lose the owner.
            EXPECT_EQ(after.st_ino, before.st_ino);
            if (root) {
                EXPECT_EQ(after.st_uid, 1234u);
            }
        }
        // The temporary of the cut send is still young and may stay. Just a set-aside left behind
        // is an error.
        for (const std::string& name : marked_names(d + "/plugins")) EXPECT_EQ(name.find(".old."), std::string::npos) << name;
    }
}

// What is wrong with a path is said with the path, alike over SFTP and in a local server folder:
// a folder where a file is expected, a file where a folder is, a link to nothing, a link loop.
TEST(SftpClient, WhatIsWrongWithAPathIsSaidWithThePathAlikeOverSftpAndLocally) {
    ASSERT_TRUE(fs::exists("/usr/lib/openssh/sftp-server")) << "needs OpenSSH's sftp-server (scripts/install-deps)";
    test_support::TempDir tmp;
    const std::string d = tmp.path().string();
    fs::create_directories(d + "/plugins/Dir");
    std::ofstream(d + "/plugins/Spawn") << "not a folder";
    fs::create_symlink("missing.yml", d + "/plugins/dangling.yml");
    fs::create_symlink("loop-b", d + "/plugins/loop-a");
    fs::create_symlink("loop-a", d + "/plugins/loop-b");
    PlainRenameServer server;
    gx::SftpClient client(server, test_support::scaled(5s));
    client.start();
    enum class Op { Read, List, Write };
    struct Row {
        Op op;
        std::string path, error;
    };
    // Spawn is a file, so in_file asks for something below a file, while listing Spawn asks for
    // the entries of one.
    const std::string dir = d + "/plugins/Dir", in_file = d + "/plugins/Spawn/config.yml", file = d + "/plugins/Spawn";
    // The same texts are used for both rounds below, and that is what ties the SFTP wording to the
    // local one.
    const Row rows[] = {
        {Op::Read, dir, dir + ": Is a directory"},
        {Op::Read, in_file, in_file + ": Not a directory"},
        {Op::List, file, file + ": Not a directory"},
        {Op::Write, dir, dir + ": Is a directory"},
        {Op::Read, d + "/plugins/dangling.yml", d + "/plugins/dangling.yml: dowiązanie prowadzi do 'missing.yml', którego nie ma"},
        {Op::Read, d + "/plugins/loop-a", d + "/plugins/loop-a: dowiązania na tej ścieżce prowadzą w kółko (pętla)"},
    };
    for (bool remote : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE((remote ? "SFTP " : "Local ") + row.path);
            EXPECT_EQ(failure_of([&] {
                          switch (row.op) {
                              case Op::Read:
                                  // Both branches are cast to void because the two sides of ?:
                                  // need a common type, and the results aren't used.
                                  remote ? (void)gx::remote_read_file(client, row.path) : (void)gx::local_read_bytes(d, row.path);
                                  break;
                              case Op::List:
                                  remote ? (void)gx::remote_list_dir(client, row.path) : (void)gx::local_list_dir(d, row.path);
                                  break;
                              case Op::Write:
                                  remote ? gx::remote_write_file(client, row.path, {}, d) : gx::local_write_file(d, row.path, {});
                                  break;
                          }
                      }),
                      row.error);
        }
    }
    // The refused write must have neither replaced the folder nor put its temporary in it or
    // beside it.
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(marked_names(d + "/plugins"), std::vector<std::string>{});
}

// A folder link on the path switched back and forth between a folder inside and one outside while
// sends run: every send walks the link it read, so none lands outside.
TEST(LocalFolder, ALinkSwitchedDuringSendsNeverLeadsOutside) {
    test_support::TempDir tmp;
    const std::string f = (tmp / "srv").string();
    fs::create_directories(f + "/plugins/realD");
    fs::create_directories(tmp / "outside");
    fs::create_symlink("realD", f + "/plugins/D");
    // Read by the switching thread in each round and set by the test, so it has to be atomic.
    std::atomic<bool> done{false};
    std::thread switcher([&] {
        // The new link is made under another name and renamed over the old one. The rename is a
        // single step, so D exists at each moment and a send meets one target or the other, never
        // a missing link.
        const fs::path link = f + "/plugins/D", fresh = f + "/plugins/.D.next";
        for (bool out = true; !done; out = !out) {
            fs::create_symlink(out ? (tmp / "outside").string() : std::string("realD"), fresh);
            fs::rename(fresh, link);
        }
    });
    const std::string sent = f + "/plugins/D/f.yml";
    // The one error a send may give here. A different text would mean that the switch was noticed
    // halfway and reported as something else.
    const std::string refused = "Path '" + sent + "' is outside the server folder '" + f + "'.";
    const std::string text = "SENT";
    int landed = 0;
    // Many tries, as the moment that matters, between the check of the link and the write, is
    // short and is hit by chance.
    for (int i = 0; i < 300; ++i) {
        std::string got = failure_of([&] {
            gx::local_write_file(f, sent, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        });
        if (got == "<no failure>") ++landed;
        else EXPECT_EQ(got, refused);
    }
    // Must come before the join, because the thread's loop ends on nothing else.
    done = true;
    switcher.join();
    EXPECT_EQ(test_support::files_below(tmp / "outside"), std::vector<std::string>{});
    // How many sends met the inner folder depends on timing and may be none, in which case there
    // is no file to look at.
    if (landed) {
        EXPECT_EQ(read_all(f + "/plugins/realD/f.yml"), "SENT");
    }
}

TEST(LocalFolder, PathCheckTable) {
    test_support::TempDir tmp;
    const std::string f = (tmp / "Survival").string();
    fs::create_directories(f + "/plugins");
    // SurvivalOld begins with the whole text of the folder's name, so a check that compares text
    // and not whole path parts would let it in.
    fs::create_directories(tmp / "SurvivalOld");
    fs::create_directories(tmp / "outside");
    // One link leads out of the folder and the other back into it, so a link is judged by where it
    // leads and not refused for being one.
    fs::create_symlink(tmp / "outside", f + "/plugins/escape");
    fs::create_symlink(f + "/plugins", f + "/inner-link");
    struct Row {
        std::string folder, path, error;  // empty: inside
    };
    const std::string out_msg = "' is outside the server folder '";
    // "a..b" passes, as ".." is refused just as a whole part of the path. A relative path counts
    // as outside. With "/" as the server folder even an existing file is refused, so a folder set
    // to the root gives no access to the whole disk.
    const Row rows[] = {
        {f, f, ""},
        {f + "/", f + "/plugins/config.yml", ""},
        {f, f + "/plugins/New/config.yml", ""},
        {f, f + "//plugins/./a..b", ""},
        {f, f + "/inner-link/x.yml", ""},
        {f, tmp.path().string() + "/SurvivalOld/x.yml", "Path '" + tmp.path().string() + "/SurvivalOld/x.yml" + out_msg + f + "'."},
        {f, f + "/plugins/../../x.yml", "Path '" + f + "/plugins/../../x.yml' may not contain '..'."},
        {f, f + "/..", "Path '" + f + "/..' may not contain '..'."},
        {f, "plugins/config.yml", "Path 'plugins/config.yml" + out_msg + f + "'."},
        {"/", "/etc/passwd", "Path '/etc/passwd" + out_msg + "/'."},
        {"\\\\", f, "Path '" + f + out_msg + "\\\\'."},
        {f, f + "/plugins/escape/x.yml", "Path '" + f + "/plugins/escape/x.yml" + out_msg + f + "'."},
        {f, f + "/plugins/escape", "Path '" + f + "/plugins/escape" + out_msg + f + "'."},
        {f, f + "\\plugins\\x.yml", "Path '" + f + "\\plugins\\x.yml' may not contain '\\': it is not a folder separator here."},
    };
    for (const Row& row : rows) {
        std::string got = failure_of([&] {
            // An accepted path comes back exactly as given, with its doubled slashes and "."
            // parts. For a refused one the call throws and the comparison isn't reached.
            EXPECT_EQ(gx::resolve_in_server_folder(row.folder, row.path), row.path);
        });
        EXPECT_EQ(got, row.error.empty() ? "<no failure>" : row.error) << row.folder << " | " << row.path;
    }
    // Case matters.
    std::string upper = tmp.path().string() + "/SURVIVAL/x";
    EXPECT_NE(failure_of([&] { gx::resolve_in_server_folder(f, upper); }), "<no failure>");
}

TEST(LocalFolder, ModeTestAndSlashes) {
    gx::ServerProfile p;
    p.kind = gx::ProfileKind::Local;
    // The spaces show that the folder is handed back as stored, without trimming.
    p.local_path = " /srv/mc ";
    EXPECT_EQ(gx::local_server_folder(p), std::optional<std::string>(" /srv/mc "));
    // The last value is a tab and a no-break space (C2 A0 in UTF-8), so blank covers more than the
    // ASCII space.
    for (const char* blank : {"", "   ", "\t\xC2\xA0"}) {
        p.local_path = blank;
        EXPECT_FALSE(gx::local_server_folder(p)) << blank;
    }
    // An unset path is another case than a blank one, and gives no folder either.
    p.local_path.reset();
    EXPECT_FALSE(gx::local_server_folder(p));
    p.kind = gx::ProfileKind::Remote;
    // A path that would do is set again, so it must be the kind of profile alone that gives the
    // refusal.
    p.local_path = "/srv/mc";
    EXPECT_FALSE(gx::local_server_folder(p));
    EXPECT_EQ(gx::to_forward_slashes("C:\\Servers\\Survival\\"), "C:/Servers/Survival");
    // The slashes at the end are taken off without keeping one for the root, so a path of nothing
    // but slashes comes out empty.
    EXPECT_EQ(gx::to_forward_slashes("///"), "");
}

TEST(LocalFolder, FileOperations) {
    test_support::TempDir tmp;
    const std::string f = (tmp / "srv").string();
    fs::create_directories(f + "/Zeta");
    fs::create_directories(f + "/alpha");
    std::ofstream(f + "/b.yml") << "12345";
    fs::create_symlink(f + "/alpha", f + "/link");

    // The folder is given with a slash at its end. The entry paths below must not get a doubled
    // one from it.
    auto entries = gx::local_list_dir(f, f + "/");
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    // The order is by byte value, in which 'Z' (90) comes before 'a' (97), and folders aren't put
    // ahead of files.
    EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "alpha", "b.yml", "link"}));
    EXPECT_EQ(entries[0].path, f + "/Zeta");
    EXPECT_TRUE(entries[0].is_dir);
    EXPECT_EQ(entries[0].size, 0u);
    EXPECT_EQ(entries[2].size, 5u);
    EXPECT_FALSE(entries[3].is_dir);  // a link is not followed
    EXPECT_EQ(gx::local_list_dir(f, f)[0].path, f + "/Zeta");

    // Writing creates the missing folders and replaces the file whole.
    std::string target = f + "/plugins/New/config.yml";
    std::string text = "a: 1\n";
    gx::local_write_file(f, target, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    EXPECT_EQ(read_all(target), text);
    EXPECT_EQ(gx::local_read_text(f, target), text);
    // The bytes FF and FE can't occur in UTF-8. Writing takes them as they are, reading as text
    // refuses them with the path in the message, and reading as bytes gives them back unchanged.
    std::string bad = "\xff\xfe";
    gx::local_write_file(f, target, {reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size()});
    EXPECT_EQ(failure_of([&] { gx::local_read_text(f, target); }), target + ": stream did not contain valid UTF-8");
    EXPECT_EQ(gx::local_read_bytes(f, target), (std::vector<std::uint8_t>{0xff, 0xfe}));
    // Counts the names in the folder other than the file itself, so a temporary left by either
    // write would show.
    int leftovers = 0;
    for (const auto& e : fs::directory_iterator(f + "/plugins/New")) leftovers += e.path().filename() != "config.yml";
    EXPECT_EQ(leftovers, 0);

    EXPECT_EQ(failure_of([&] { gx::local_read_bytes(f, f + "/missing"); }), f + "/missing: No such file or directory");
    // A folder is refused with an error and not removed, even though this one is empty.
    EXPECT_EQ(failure_of([&] { gx::local_remove_file(f, f + "/Zeta"); }), f + "/Zeta: Is a directory");
    gx::local_remove_file(f, f + "/b.yml");
    EXPECT_FALSE(fs::exists(f + "/b.yml"));
    // A refused path touches nothing.
    EXPECT_NE(failure_of([&] { gx::local_write_file(f, tmp.path().string() + "/x/y", {}); }), "<no failure>");
    // Even the parent folder is missing, so the path was refused before any folder was made for
    // it.
    EXPECT_FALSE(fs::exists(tmp / "x"));
}

}  // namespace

namespace {

// Two first connections at the same time must not lose an entry of the record.
TEST(KnownHosts, ParallelFirstUsesKeepEveryEntry) {
    test_support::TempDir tmp;
    const fs::path record = tmp / "hosts.json";
    std::vector<std::thread> threads;
    // Sixteen threads each add another host to the same record. If reading and writing back
    // weren't one step, two of them could start from the same state and the later one would drop
    // the other's entry.
    for (int i = 0; i < 16; ++i)
        threads.emplace_back([&, i] {
            // Recorded is the answer to a host seen for the first time, and each thread has a host
            // of its own.
            EXPECT_EQ(gx::check_host_key(record, "h" + std::to_string(i), 22, {"ssh-ed25519", "K" + std::to_string(i)}),
                      gx::HostKeyVerdict::Recorded);
        });
    for (auto& t : threads) t.join();
    // Done after the joins, so what is read is the final record. An entry that was lost would
    // answer Recorded here and not Matches.
    for (int i = 0; i < 16; ++i) {
        gx::HostKey old;
        EXPECT_EQ(gx::check_host_key(record, "h" + std::to_string(i), 22, {"ssh-ed25519", "K" + std::to_string(i)}),
                  gx::HostKeyVerdict::Matches);
        // The same host with another key gives Changed, and the key on record is handed out
        // through the last argument.
        EXPECT_EQ(gx::check_host_key(record, "h" + std::to_string(i), 22, {"ssh-ed25519", "other"}, &old),
                  gx::HostKeyVerdict::Changed);
        EXPECT_EQ(old.data, "K" + std::to_string(i));
    }
    // Same host text, other port: a new entry.
    EXPECT_EQ(gx::check_host_key(record, "h0", 2222, {"ssh-ed25519", "other"}), gx::HostKeyVerdict::Recorded);
}

}  // namespace
