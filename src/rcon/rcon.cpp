#include "rcon/rcon.hpp"

#include <cstring>

#include "app/profile_store.hpp"
#include "core/failure.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "platform/credentials.hpp"

namespace gx {

namespace {

// Unicode white space, as trimmed at both ends of a text.
std::size_t space_at(const std::string& s, std::size_t i) {
    static const char* const kSpaces[] = {"\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
                                          "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
                                          "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
                                          "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF",
                                          "\xE2\x81\x9F", "\xE3\x80\x80"};
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    for (const char* sp : kSpaces) {
        std::size_t n = std::strlen(sp);
        if (s.compare(i, n, sp) == 0) return n;
    }
    return 0;
}

}  // namespace

bool is_blank(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = space_at(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

void register_rcon_commands(Router& router) {
    router.on("rcon_send_command", [](Call& call) {
        std::string profile_id = call.args.path("profileId");
        std::string command = call.args.text("command");
        ServerProfile profile = find_profile(profile_id);
        if (is_blank(profile.rcon_host)) {
            throw Failure("Ten serwer nie ma ustawionego RCON - wpisz komendę w konsoli serwera: " + command);
        }
        auto password = rcon_secret(profile_id);
        if (!password) throw Failure("No RCON password stored for this profile");
        // The exchange waits on the network: its worker is freed meanwhile.
        return Json(call.runtime.blocking([&] {
            RconStream stream(profile.rcon_host, profile.rcon_port, RconLimits{});
            return rcon_exchange(stream, *password, command);
        }));
    });
}

}  // namespace gx
