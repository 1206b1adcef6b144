#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace gx {

inline constexpr const char* kSftpService = "gantrix-sftp";
inline constexpr const char* kRconService = "gantrix-rcon";

// Profile secrets in the Secret Service: one item per service and profile id, found by
// the attributes "service" and "user". There is no other store and no fallback.
// The limits of the system credential store the secrets once lived in are kept, so a
// secret saved here could always be saved there: at most 1,280 UTF-16 code units of
// secret and 513 bytes of profile id.
inline constexpr std::size_t kMaxSecretUnits = 1280;
inline constexpr std::size_t kMaxUserBytes = 513;

// Stores or replaces the secret; an empty secret removes the entry and always succeeds.
// Throws Failure with the limit message or the Secret Service's text.
void set_secret(std::string_view service, const std::string& profile_id, const std::string& secret);

// Removes the entry. Throws Failure when there was none or the Secret Service refuses.
void delete_secret(std::string_view service, const std::string& profile_id);

// The stored secret of any entry, or nothing (as below).
std::optional<std::string> get_secret(std::string_view service, const std::string& user) noexcept;

// The stored secret, or nothing: a missing entry, an unreachable Secret Service and
// an unreadable value all read as nothing. Never throws.
std::optional<std::string> sftp_secret(const std::string& profile_id) noexcept;
std::optional<std::string> rcon_secret(const std::string& profile_id) noexcept;

}  // namespace gx
