/*
 * Speaks the RCON console protocol over a TCP socket under time limits. The stream constructor
 * resolves and connects, or adopts a given socket; either way the socket is non-blocking, so
 * write_all and read_exact try the transfer first and wait with poll only when the kernel can give
 * or take nothing. The packet functions frame bodies on top of these two, and rcon_exchange runs
 * login, then command, then one reply, in that order on one stream. Faults surface as Failure.
 */
#include "rcon/rcon_packet.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/failure.hpp"
#include "core/text.hpp"

namespace gx {

namespace {

constexpr const char* kTimedOut = "RCON server did not answer in time";


// Rounds down to whole milliseconds and clamps at 0, because poll takes a negative timeout as a
// wait without end.
int remaining_ms(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until fd is ready for `events`; false when the time limit ran out.
bool wait_ready(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        int ms = remaining_ms(deadline);
        if (ms == 0) return false;
        int r = poll(&p, 1, ms);
        if (r > 0) return true;
        if (r == 0) return false;
        if (errno != EINTR) throw Failure(errno_text(errno));
    }
}

// Little-endian, lowest byte first: 14 goes out as 0e 00 00 00. The shifts work on the unsigned
// copy, so a negative id such as -1 becomes ff ff ff ff.
void put_i32(std::string& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

std::int32_t get_i32(const char* p) {
    std::uint32_t u = 0;
    // The detour through unsigned char matters where char is signed: a byte 0xff would otherwise
    // widen to 0xffffffff and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Connects one address within the deadline; answers the socket or -1 with errno set.
int connect_one(const addrinfo* ai, std::chrono::steady_clock::time_point deadline) {
    int fd = socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
    if (fd < 0) return -1;
    if (connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) return fd;
    if (errno != EINPROGRESS) {
        // close may change errno, which the caller reads for the reason, so it is saved and put
        // back.
        int e = errno;
        close(fd);
        errno = e;
        return -1;
    }
    pollfd p{fd, POLLOUT, 0};
    int r;
    do {
        r = poll(&p, 1, remaining_ms(deadline));
    } while (r < 0 && errno == EINTR);
    if (r == 0) {
        close(fd);
        errno = ETIMEDOUT;
        return -1;
    }
    int err = 0;
    socklen_t len = sizeof err;
    // poll reports a failed connect as ready too; SO_ERROR tells whether the connection stands.
    if (r < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
        int e = r < 0 ? errno : (err ? err : errno);
        close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

}  // namespace

RconStream::RconStream(const std::string& host, std::uint16_t port, const RconLimits& limits) : limits_(limits) {
    // Taken before the lookup, so time spent resolving the name counts against the limit shared by
    // the addresses tried below.
    const auto deadline = std::chrono::steady_clock::now() + limits.connect;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string port_text = std::to_string(port);
    int rc = getaddrinfo(host.c_str(), port_text.c_str(), &hints, &found);
    if (rc != 0) {
        std::string why = rc == EAI_SYSTEM ? errno_text(errno) : gai_strerror(rc);
        throw Failure("RCON connect failed: " + why);
    }
    if (!found) throw Failure("RCON connect failed: could not resolve to any address");
    int last_error = 0;
    for (const addrinfo* ai = found; ai; ai = ai->ai_next) {
        if (remaining_ms(deadline) == 0) {
            last_error = ETIMEDOUT;
            break;
        }
        fd_ = connect_one(ai, deadline);
        if (fd_ >= 0) break;
        last_error = errno;
    }
    freeaddrinfo(found);
    if (fd_ < 0) throw Failure("RCON connect failed: " + errno_text(last_error));
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

RconStream::RconStream(int fd, const RconLimits& limits) : fd_(fd), limits_(limits) {
    // The time limits need this: on a blocking socket send and recv would wait in the kernel and
    // not reach poll.
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

RconStream::~RconStream() {
    if (fd_ >= 0) close(fd_);
}

void RconStream::write_all(const std::string& bytes) {
    // One limit covers the waits of the whole buffer and does not restart when some bytes get
    // through.
    const auto deadline = std::chrono::steady_clock::now() + limits_.io;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Without MSG_NOSIGNAL a closed peer would raise SIGPIPE, which ends the process by
        // default; with it send fails with EPIPE.
        ssize_t n = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait_ready(fd_, POLLOUT, deadline)) throw Failure(kTimedOut);
            continue;
        }
        throw Failure(errno_text(errno));
    }
}

void RconStream::read_exact(char* out, std::size_t size) {
    const auto deadline = std::chrono::steady_clock::now() + limits_.io;
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = recv(fd_, out + done, size - done, 0);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0) throw Failure("early eof");
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!wait_ready(fd_, POLLIN, deadline)) throw Failure(kTimedOut);
            continue;
        }
        throw Failure(errno_text(errno));
    }
}

void write_rcon_packet(RconStream& stream, std::int32_t request_id, std::int32_t type, const std::string& body) {
    std::string packet;
    packet.reserve(body.size() + 14);
    // The length field leaves itself out: 4 bytes of id, 4 of type, the body and 2 zero bytes. For
    // the body "list" it is 4 + 10 = 14, and 18 bytes go out.
    put_i32(packet, static_cast<std::int32_t>(body.size() + 10));
    put_i32(packet, request_id);
    put_i32(packet, type);
    packet += body;
    packet.push_back('\0');
    packet.push_back('\0');
    stream.write_all(packet);
}

RconPacket read_rcon_packet(RconStream& stream) {
    char head[4];
    stream.read_exact(head, 4);
    std::int32_t length = get_i32(head);
    // 10 is the length with an empty body, so this also keeps the size - 10 below from wrapping
    // around.
    if (length < 10 || length > kMaxRconPacketLength) {
        throw Failure("invalid RCON packet length " + std::to_string(length));
    }
    std::string data(static_cast<std::size_t>(length), '\0');
    stream.read_exact(data.data(), data.size());
    RconPacket packet;
    packet.request_id = get_i32(data.data());
    packet.type = get_i32(data.data() + 4);
    // Cuts off id, type and the two closing zero bytes: with length 14 this is the 4 bytes from
    // offset 8.
    packet.body = utf8_lossy(std::string_view(data).substr(8, data.size() - 10));
    return packet;
}

std::string rcon_exchange(RconStream& stream, const std::string& password, const std::string& command) {
    write_rcon_packet(stream, 1, 3, password);
    RconPacket last = read_rcon_packet(stream);
    // Type 2 is the answer to the login, and a server may send another packet ahead of it. At most
    // five packets are read; the id of the last one decides, -1 meaning a refused password.
    for (int read = 1; last.type != 2 && read < 5; ++read) last = read_rcon_packet(stream);
    if (last.request_id == -1) throw Failure("RCON authentication rejected by server");
    write_rcon_packet(stream, 2, 2, command);
    return read_rcon_packet(stream).body;
}

}  // namespace gx
