/*
 * Registers the command that sends one console command to a profile's server: it looks up the
 * profile and its password by id, then runs the exchange as a blocking task and returns the
 * result.
 */
#include "rcon/rcon.hpp"

#include <cstring>

#include "profiles/profile_store.hpp"
#include "core/failure.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "core/text.hpp"
#include "platform/credentials.hpp"

namespace gx {


void register_rcon_commands(Router& router) {
    router.on("rcon_send_command", [](Call& call) {
        std::string profile_id = call.args.path("profileId");
        std::string command = call.args.text("command");
        ServerProfile profile = find_profile(profile_id);
        // Tested before the password lookup, so a profile without a host gets this message whether
        // or not a password is stored.
        if (is_blank(profile.rcon_host)) {
            throw Failure("Ten serwer nie ma ustawionego RCON - wpisz komendę w konsoli serwera: " + command);
        }
        auto password = rcon_secret(profile_id);
        if (!password) throw Failure("No RCON password stored for this profile");
        // The exchange waits on the network: its worker is freed meanwhile.
        return Json(call.runtime.blocking([&] {
            // The stream is local to the task, so it lasts for a single exchange.
            RconStream stream(profile.rcon_host, profile.rcon_port, RconLimits{});
            return rcon_exchange(stream, *password, command);
        }));
    });
}

}  // namespace gx
