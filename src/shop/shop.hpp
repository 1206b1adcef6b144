#pragma once
#include <optional>
#include <string>

#include "core/json.hpp"

namespace gx {
class Router;

// The credential-store entry of the shop's session token.
inline constexpr const char* kShopService = "gantrix-shop";
inline constexpr const char* kShopTokenUser = "session-token";

inline constexpr const char* kSessionExpired = "SESJA_WYGASŁA: Sesja wygasła - zaloguj się ponownie.";

// RFC 3986 unreserved characters stay; every other byte of the UTF-8 form becomes %XX.
std::string percent_encode(const std::string& text);

// The error text for an unsuccessful reply (status outside 200..299); a 401 also deletes the token.
std::string check_shop_response(long status, const std::string& body);

// Decoders of the shop's replies into the records answered to the interface (key order fixed).
// Throw Failure("error decoding response body").
Json decode_customer(const Json& value);
Json decode_catalog(const std::string& body);
Json decode_ticket_meta(const std::string& body);
Json decode_ticket(const Json& value);

void register_shop_commands(Router& router);

// Looks the session token up while the window starts and keeps the answer for the first reader
// (the interface's start-up check, shop_me): the program's first lookup starts the Secret Service
// and opens its session, a good part of a second. Storing or deleting the token before then drops
// the kept answer. Blocks; never throws.
void warm_shop_session_lookup() noexcept;

}  // namespace gx
