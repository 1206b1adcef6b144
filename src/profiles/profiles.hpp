#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"

namespace gx {

enum class AuthMethod { Password, PrivateKey };
enum class ProfileKind { Remote, Local };

// The connection settings of one game server. Never holds a secret.
struct ServerProfile {
    std::string id;
    std::string name;
    std::string sftp_host;
    std::uint16_t sftp_port = 0;
    std::string sftp_username;
    AuthMethod auth_method = AuthMethod::Password;
    std::optional<std::string> private_key_path;
    std::string remote_plugins_path;
    std::string rcon_host;
    std::uint16_t rcon_port = 0;
    ProfileKind kind = ProfileKind::Remote;
    std::optional<std::string> local_path;

    bool operator==(const ServerProfile&) const = default;
};

// The document of "server_profiles.json".
struct ServerProfileStore {
    std::vector<ServerProfile> profiles;
};

// Reads a profile from a parsed argument value (object or array form).
// Throws Failure with the reader's error text.
ServerProfile read_profile(const Json& value);

// Reads the store from its file text. Throws Failure with the reader's error text,
// which names the line and column.
ServerProfileStore read_store(std::string_view text);

// All twelve keys in field order, no whitespace.
std::string write_profile_compact(const ServerProfile& profile);
// The JSON array of the records, compact ("[]" when empty).
std::string write_profiles_compact(const std::vector<ServerProfile>& profiles);
// The store file text: two-space indent, no line break at the end.
std::string write_store_pretty(const ServerProfileStore& store);

}  // namespace gx
