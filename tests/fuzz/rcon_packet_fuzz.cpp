// Feeds arbitrary bytes to the console packet reader, as a server could send them.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "core/failure.hpp"
#include "rcon/rcon_packet.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;
    // All input is sent before anything reads it, so both ends ask for 1 MiB buffers; once they
    // are full, send blocks.
    int buffer = 1 << 20;
    setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    setsockopt(fds[1], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    std::size_t sent = 0;
    while (sent < size) {
        ssize_t n = send(fds[0], data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    // Closing the write end gives the reader end of file after the last byte.
    close(fds[0]);
    gx::RconStream stream(fds[1], gx::RconLimits{std::chrono::milliseconds(100), std::chrono::milliseconds(100)});
    try {
        for (int i = 0; i < 16; ++i) {
            gx::RconPacket p = gx::read_rcon_packet(stream);
            // The trap turns an oversized body into a crash the fuzzer records, while gx::Failure
            // counts as a normal outcome.
            if (p.body.size() > static_cast<std::size_t>(gx::kMaxRconPacketLength) * 3) __builtin_trap();
        }
    } catch (const gx::Failure&) {
    }
    return 0;
}
