#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace gx {

// One packet of the console protocol.
struct RconPacket {
    std::int32_t request_id = 0;
    std::int32_t type = 0;
    std::string body;  // UTF-8, invalid sequences replaced
};

// The largest packet a read accepts (length field); anything longer is refused before any allocation.
inline constexpr std::int32_t kMaxRconPacketLength = 1 << 20;

struct RconLimits {
    std::chrono::milliseconds connect{10000};
    std::chrono::milliseconds io{10000};  // each read and each write
};

// A connected socket with time limits on every read and write. Throws Failure.
class RconStream {
public:
    RconStream(const std::string& host, std::uint16_t port, const RconLimits& limits);  // "RCON connect failed: {}"
    RconStream(int fd, const RconLimits& limits);  // takes a connected socket
    ~RconStream();
    RconStream(const RconStream&) = delete;
    RconStream& operator=(const RconStream&) = delete;

    void write_all(const std::string& bytes);
    void read_exact(char* out, std::size_t size);  // "early eof" when the peer closes first

private:
    int fd_ = -1;
    RconLimits limits_;
};

void write_rcon_packet(RconStream& stream, std::int32_t request_id, std::int32_t type, const std::string& body);
RconPacket read_rcon_packet(RconStream& stream);

// Logs in, sends one command and answers the body of the one reply packet.
std::string rcon_exchange(RconStream& stream, const std::string& password, const std::string& command);

}  // namespace gx
