/*
 * Implements the shop commands: log-in, account, catalog, checkout address and support tickets. A
 * command handler builds a ShopRequest, send_shop performs it, and a decoder copies the expected
 * fields of the JSON reply into a new object, failing with one shared text when the reply has
 * another shape. The session token lives in the credential store; a lookup started early can be
 * handed to its first reader through a mutex-guarded slot. A successful log-in or registration
 * stores the token, while a log-out or a 401 reply removes it.
 */
#include "shop/shop.hpp"

#include <algorithm>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <vector>

#include "core/failure.hpp"
#include "core/http.hpp"
#include "core/router.hpp"
#include "core/settings.hpp"
#include "platform/credentials.hpp"

namespace gx {

namespace {

// Shared by the decoders below, so a malformed reply gives the same text whichever field was
// wrong.
constexpr const char* kDecodeError = "error decoding response body";
constexpr const char* kNotLoggedIn = "Nie jesteś zalogowany.";

[[noreturn]] void decode_failure() { throw Failure(kDecodeError); }

// ---- session token -------------------------------------------------------------------------

// The lookup made while the program starts, handed to the first reader of the token; storing or
// deleting the token drops it.
struct EarlyLookup {
    // Guards answer only. It is held just long enough to swap, set or reset the slot, not while
    // the credential store is being read.
    std::mutex mutex;
    std::optional<std::shared_future<std::optional<std::string>>> answer;
};

EarlyLookup& early_lookup() {
    // Created on first use, which C++ makes thread-safe, so the warm-up and the command handlers
    // can arrive in any order.
    static EarlyLookup lookup;
    return lookup;
}

void drop_early_lookup() {
    std::lock_guard<std::mutex> lock(early_lookup().mutex);
    early_lookup().answer.reset();
}

std::optional<std::string> shop_session_token() {
    std::optional<std::shared_future<std::optional<std::string>>> early;
    {
        std::lock_guard<std::mutex> lock(early_lookup().mutex);
        // Swapping empties the slot, so the early answer is used once and later readers ask the
        // credential store.
        early.swap(early_lookup().answer);
    }
    // Waits outside the lock for a lookup that is still running; waiting inside it would block
    // every other user of the slot.
    if (early) return early->get();
    return get_secret(kShopService, kShopTokenUser);
}

void store_shop_session_token(const std::string& token) {
    // Dropped before the write, so the next reader cannot be given the token that was looked up
    // before this one was stored.
    drop_early_lookup();
    set_secret(kShopService, kShopTokenUser, token);
}

void clear_shop_session_token() {
    drop_early_lookup();
    // Errors of the deletion are swallowed so that callers, such as the handling of a 401, can go
    // on to give their own answer.
    try {
        delete_secret(kShopService, kShopTokenUser);
    } catch (...) {
    }
}

// ---- requests ------------------------------------------------------------------------------

std::string shop_error_message(const HttpError& e) {
    // The two common causes get a fixed text the user can act on; anything else leaves the switch
    // and carries the HTTP client's own description.
    switch (e.kind()) {
        case HttpFailure::Connect:
            return "Nie udało się połączyć z serwerem sklepu. Sprawdź internet i spróbuj ponownie.";
        case HttpFailure::Timeout:
            return "Serwer sklepu nie odpowiedział na czas. Spróbuj ponownie za chwilę.";
        case HttpFailure::Other:
            break;
    }
    return std::string("Błąd połączenia z serwerem sklepu: ") + e.what();
}

// method and path are plain pointers and must outlive the request; the callers pass string
// literals. The path is appended to the configured API base, and a body, when present, is sent as
// JSON.
struct ShopRequest {
    const char* method;
    const char* path;
    bool bearer = false;
    std::optional<Json> body;
};

// Sends one request: a new client, connect and total time limits, no redirects.
HttpReply send_shop(const ShopRequest& request, const std::optional<std::string>& token) {
    std::vector<std::pair<std::string, std::string>> headers;
    if (request.bearer) {
        // Applies only to bearer requests; for the others the token argument is ignored and no
        // Authorization header is sent.
        if (!token) throw Failure(kNotLoggedIn);
        // A token that could end the header line is never sent.
        if (token->find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
            // The search set above is built with an explicit length of 3, because a plain C string
            // would end at its NUL and leave that character unchecked.
            throw Failure("Zapisany token sesji jest nieprawidłowy - zaloguj się ponownie.");
        }
        headers.emplace_back("Authorization", "Bearer " + *token);
    }
    std::optional<std::string> body;
    if (request.body) {
        headers.emplace_back("Content-Type", "application/json");
        body = to_json_text(*request.body);
    }
    headers.emplace_back("Accept", "application/json");
    const Settings settings = Settings::get();
    long limit = settings.shop_timeout_seconds;
    // Connecting gets at most 10 seconds and never more than the whole request: a limit of 30
    // gives 10, 30, 30 and a limit of 5 gives 5, 5, 5.
    HttpClient client(HttpLimits{std::min(10L, limit), limit, limit}, settings.ca_file);
    try {
        return client.send(request.method, settings.shop_api_base + request.path, headers, body);
    } catch (const HttpError& e) {
        throw Failure(shop_error_message(e));
    }
}

// Redirects are not followed, so a 3xx status reaches this test and counts as unsuccessful.
bool success(long status) { return status >= 200 && status <= 299; }

// A request whose success reply is decoded; unsuccessful replies give the reply-check text.
template <class Decode>
Json request_decoded(const ShopRequest& request, Decode decode) {
    // The token is read only for bearer requests, and a missing one fails before any connection is
    // made.
    std::optional<std::string> token;
    if (request.bearer) {
        token = shop_session_token();
        if (!token) throw Failure(kNotLoggedIn);
    }
    HttpReply reply = send_shop(request, token);
    // check_shop_response does more than build a text: on 401 it also deletes the stored token. It
    // must therefore see unsuccessful replies only.
    if (!success(reply.status)) throw Failure(check_shop_response(reply.status, reply.body));
    return decode(reply.body);
}

// A request whose success reply is not read.
Json request_ignored(const ShopRequest& request) {
    return request_decoded(request, [](const std::string&) { return Json(nullptr); });
}

// ---- decoding ------------------------------------------------------------------------------

// JSON text, refusing an object that names a key twice.
Json parse_strict(const std::string& text) {
    // One set of names per object that is currently open. In {"a":{"a":1},"a":2} the inner "a"
    // goes into a second set that is popped when its object ends, so only the last "a" collides
    // with the first.
    std::vector<std::set<std::string>> keys;
    bool duplicate = false;
    Json::parser_callback_t cb = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keys.emplace_back();
        if (event == Json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
        if (event == Json::parse_event_t::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second) {
            duplicate = true;
        }
        // Returning false would make the parser discard the value, so a duplicate is only noted
        // here and refused once the parse is over.
        return true;
    };
    auto value = try_parse_json(text, cb);
    if (!value || duplicate) decode_failure();
    return std::move(*value);
}

// The result refers into obj, which must outlive it. A key holding null counts as present; the
// caller checks the type. The contains test has to come first because indexing a const object with
// a missing key is undefined.
const Json& required(const Json& obj, const char* key) {
    if (!obj.is_object() || !obj.contains(key)) decode_failure();
    return obj[key];
}

// Null and numbers are refused, while an empty string is accepted.
std::string text_of(const Json& obj, const char* key) {
    const Json& v = required(obj, key);
    if (!v.is_string()) decode_failure();
    return v.get<std::string>();
}

// Absent or null: none; otherwise it must have the type.
Json optional_of(const Json& obj, const char* key, bool (Json::*is_type)() const noexcept) {
    // The callers have already made sure that obj is an object. Absent and null both become null,
    // so the decoded object still has the key. With is_number, 5 and 4.99 pass and the text "4.99"
    // fails.
    if (!obj.contains(key) || obj[key].is_null()) return nullptr;
    if (!(obj[key].*is_type)()) decode_failure();
    return obj[key];
}

// An empty array is valid; a single entry that is not a string fails the whole reply.
Json text_list(const Json& obj, const char* key) {
    const Json& v = required(obj, key);
    if (!v.is_array()) decode_failure();
    for (const auto& item : v) {
        if (!item.is_string()) decode_failure();
    }
    return v;
}

Json list_of(const Json& v, const std::function<Json(const Json&)>& decode) {
    if (!v.is_array()) decode_failure();
    // Starts as an empty array rather than a default Json, so that an empty list is answered as []
    // and not as null. Order is kept, and an item the decoder refuses fails the whole list.
    Json out = Json::array();
    for (const auto& item : v) out.push_back(decode(item));
    return out;
}

Json decode_category(const Json& v) {
    if (!v.is_object()) decode_failure();
    // Only the named keys are copied, so extra fields sent by the service do not reach the caller.
    return Json{{"id", text_of(v, "id")}, {"label", text_of(v, "label")}};
}

Json decode_plugin(const Json& v) {
    if (!v.is_object()) decode_failure();
    Json out;
    out["id"] = text_of(v, "id");
    out["label"] = text_of(v, "label");
    // Unlike the optional fields below, an absent description becomes an empty string and an
    // explicit null is refused.
    if (v.contains("description")) {
        if (!v["description"].is_string()) decode_failure();
        out["description"] = v["description"];
    } else {
        out["description"] = "";
    }
    out["category"] = optional_of(v, "category", &Json::is_string);
    out["price"] = optional_of(v, "price", &Json::is_number);
    out["variantId"] = optional_of(v, "variantId", &Json::is_string);
    return out;
}

Json decode_package(const Json& v) {
    if (!v.is_object()) decode_failure();
    Json out;
    out["id"] = text_of(v, "id");
    out["label"] = text_of(v, "label");
    out["description"] = text_of(v, "description");
    // The service may describe the plugins as one string or as a list of strings. Either form is
    // passed on unchanged, so the reader of the result has to handle both.
    const Json& plugins = required(v, "plugins");
    if (plugins.is_string()) {
        out["plugins"] = plugins;
    } else {
        out["plugins"] = text_list(v, "plugins");
    }
    out["price"] = optional_of(v, "price", &Json::is_number);
    out["subscriptionPrice"] = optional_of(v, "subscriptionPrice", &Json::is_number);
    out["subscriptionPriceYearly"] = optional_of(v, "subscriptionPriceYearly", &Json::is_number);
    out["variantId"] = optional_of(v, "variantId", &Json::is_string);
    out["subscriptionVariantId"] = optional_of(v, "subscriptionVariantId", &Json::is_string);
    out["subscriptionVariantIdYearly"] = optional_of(v, "subscriptionVariantIdYearly", &Json::is_string);
    // Absent means false; a value that is present must be a real boolean, so null or 1 fails the
    // reply.
    if (v.contains("mode")) {
        if (!v["mode"].is_boolean()) decode_failure();
        out["mode"] = v["mode"];
    } else {
        out["mode"] = false;
    }
    return out;
}

Json decode_message(const Json& v) {
    if (!v.is_object()) decode_failure();
    return Json{{"from", text_of(v, "from")}, {"body", text_of(v, "body")}, {"at", text_of(v, "at")}};
}

// ---- account -------------------------------------------------------------------------------

// The logged-in customer, or null when there is none (no token, or the service said 401).
Json fetch_customer() {
    auto token = shop_session_token();
    if (!token) return nullptr;
    HttpReply reply = send_shop(ShopRequest{"GET", "/api/me", true, std::nullopt}, token);
    // Tested before the general check, which would also delete the token but would turn a lapsed
    // log-in into an error. Here it is an ordinary answer: null, nobody logged in.
    if (reply.status == 401) {
        clear_shop_session_token();
        return nullptr;
    }
    if (!success(reply.status)) throw Failure(check_shop_response(reply.status, reply.body));
    return decode_customer(parse_strict(reply.body));
}

Json authenticate(Call& call, const char* path) {
    std::string email = call.args.text("email");
    std::string password = call.args.text("password");
    Json body = {{"email", email}, {"password", password}};
    // Log-in and registration differ only in the path. Neither sends a bearer token, as the reply
    // is what supplies it.
    return request_decoded(ShopRequest{"POST", path, false, body}, [](const std::string& text) {
        Json reply = parse_strict(text);
        std::string token = text_of(reply, "token");
        Json customer = decode_customer(required(reply, "customer"));
        // Stored only after the customer has been decoded, so a malformed reply leaves the
        // previously stored token in place. The caller receives the customer but not the token.
        store_shop_session_token(token);
        return customer;
    });
}

}  // namespace

// Works on bytes, so text in UTF-8 is encoded byte by byte: a space gives %20 and "ł" (C5 82)
// gives %C5%82.
std::string percent_encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: with a signed char, C5 would be negative and c >> 4 would index
    // before the start of hex.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // The high four bits come first: "@" is 0x40, which gives hex[4] and hex[0], so "%40".
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// Gives the error text for an unsuccessful reply. A body that is not JSON yields "HTTP " and the
// status, {"error":"x"} yields "x", and JSON without a textual error, such as {"error":5}, yields
// the generic text.
std::string check_shop_response(long status, const std::string& body) {
    if (status == 401) {
        // This side effect makes the next token lookup come back empty, so later bearer commands
        // report a missing log-in without contacting the service.
        clear_shop_session_token();
        return kSessionExpired;
    }
    // Uses the lenient parser on purpose of the message only: a repeated key in an error body does
    // not turn it into a decoding failure.
    auto parsed = try_parse_json(body);
    if (!parsed) return "HTTP " + status_with_reason(status);
    const Json& value = *parsed;
    if (value.is_object() && value.contains("error") && value["error"].is_string()) return value["error"];
    return "nieznany błąd";
}

// The checkout command reads email and id from this result as strings without testing them again,
// so both must stay required text.
Json decode_customer(const Json& v) {
    if (!v.is_object()) decode_failure();
    return Json{{"id", text_of(v, "id")}, {"email", text_of(v, "email")}, {"createdAt", text_of(v, "createdAt")}};
}

Json decode_catalog(const std::string& body) {
    Json v = parse_strict(body);
    if (!v.is_object()) decode_failure();
    Json out;
    out["storeUrl"] = optional_of(v, "storeUrl", &Json::is_string);
    // Categories may be missing and then become an empty list, but a null or any other non-array
    // is refused. The two lists below are required, though they may be empty.
    out["categories"] = v.contains("categories") ? list_of(v["categories"], decode_category) : Json::array();
    out["individualPlugins"] = list_of(required(v, "individualPlugins"), decode_plugin);
    out["packages"] = list_of(required(v, "packages"), decode_package);
    return out;
}

Json decode_ticket_meta(const std::string& body) {
    Json v = parse_strict(body);
    if (!v.is_object()) decode_failure();
    return Json{{"categories", text_list(v, "categories")}, {"priorities", text_list(v, "priorities")}};
}

// Takes a parsed value rather than text because it decodes both a single created ticket and each
// item of the ticket list.
Json decode_ticket(const Json& v) {
    if (!v.is_object()) decode_failure();
    Json out;
    out["id"] = text_of(v, "id");
    out["subject"] = text_of(v, "subject");
    out["category"] = text_of(v, "category");
    out["priority"] = text_of(v, "priority");
    out["serverProfile"] = optional_of(v, "serverProfile", &Json::is_string);
    out["status"] = text_of(v, "status");
    out["messages"] = list_of(required(v, "messages"), decode_message);
    out["createdAt"] = text_of(v, "createdAt");
    out["updatedAt"] = text_of(v, "updatedAt");
    return out;
}

void warm_shop_session_lookup() noexcept {
    try {
        std::promise<std::optional<std::string>> promise;
        {
            std::lock_guard<std::mutex> lock(early_lookup().mutex);
            // The future is published before the slow lookup starts, so a reader arriving
            // meanwhile waits for this answer instead of asking the credential store a second
            // time.
            early_lookup().answer = promise.get_future().share();
        }
        // Runs without the lock. An empty result is a valid answer too: it tells the first reader
        // that no token is stored.
        promise.set_value(get_secret(kShopService, kShopTokenUser));
    } catch (...) {
        // Nothing may leave this noexcept function, as that would end the program. Emptying the
        // slot sends later readers to the credential store themselves.
        drop_early_lookup();
    }
}

void register_shop_commands(Router& router) {
    // Tells only whether a token is stored; the service is not asked, so an expired token still
    // counts. shop_me is the command that checks it with the service.
    router.on("shop_is_logged_in", [](Call&) { return Json(shop_session_token().has_value()); });
    router.on("shop_logout", [](Call&) {
        clear_shop_session_token();
        return Json(nullptr);
    });
    router.on("shop_login", [](Call& call) { return authenticate(call, "/api/auth/login"); });
    router.on("shop_register", [](Call& call) { return authenticate(call, "/api/auth/register"); });
    router.on("shop_me", [](Call&) { return fetch_customer(); });
    router.on("shop_change_password", [](Call& call) {
        std::string current = call.args.text("currentPassword");
        std::string next = call.args.text("newPassword");
        return request_ignored(
            ShopRequest{"PATCH", "/api/me/password", true, Json{{"currentPassword", current}, {"newPassword", next}}});
    });
    router.on("shop_forgot_password", [](Call& call) {
        std::string email = call.args.text("email");
        return request_ignored(ShopRequest{"POST", "/api/auth/forgot-password", false, Json{{"email", email}}});
    });
    router.on("shop_reset_password", [](Call& call) {
        // This token comes from the caller and travels in the body. It is unrelated to the stored
        // session token, which is neither read nor changed by a successful reset.
        std::string token = call.args.text("token");
        std::string next = call.args.text("newPassword");
        return request_ignored(
            ShopRequest{"POST", "/api/auth/reset-password", false, Json{{"token", token}, {"newPassword", next}}});
    });
    router.on("shop_catalog", [](Call&) {
        return request_decoded(ShopRequest{"GET", "/api/catalog", false, std::nullopt}, decode_catalog);
    });
    router.on("shop_checkout_url", [](Call& call) {
        std::string variant = call.args.path("variantId");
        // The catalog needs no log-in, so a missing or unsuitable store address is reported before
        // the customer is looked up.
        Json catalog = request_decoded(ShopRequest{"GET", "/api/catalog", false, std::nullopt}, decode_catalog);
        if (catalog["storeUrl"].is_null()) {
            throw Failure("Sklep LemonSqueezy nie jest jeszcze skonfigurowany (LEMONSQUEEZY_STORE_URL).");
        }
        std::string store = catalog["storeUrl"].get<std::string>();
        // Only an https store address ever becomes a checkout address.
        if (store.rfind("https://", 0) != 0) {
            throw Failure("Adres sklepu LemonSqueezy w katalogu nie jest adresem https.");
        }
        // Null covers both a missing token and one the service refused with 401; either way the
        // user is asked to log in.
        Json customer = fetch_customer();
        if (customer.is_null()) throw Failure("Zaloguj się przed zakupem.");
        while (!store.empty() && store.back() == '/') store.pop_back();
        // Trailing slashes were removed above so that the join has exactly one. The three inserted
        // values are percent-encoded, so a character such as "&" in them cannot start another
        // query parameter; the bracketed parameter names are written as they are.
        return Json(store + "/checkout/buy/" + percent_encode(variant) +
                    "?checkout[email]=" + percent_encode(customer["email"].get<std::string>()) +
                    "&checkout[custom][customer_id]=" + percent_encode(customer["id"].get<std::string>()));
    });
    router.on("shop_ticket_meta", [](Call&) {
        return request_decoded(ShopRequest{"GET", "/api/tickets/meta", false, std::nullopt}, decode_ticket_meta);
    });
    router.on("shop_my_tickets", [](Call&) {
        // The reply must be a bare array at the top level; an object wrapped around the list is
        // refused.
        return request_decoded(ShopRequest{"GET", "/api/tickets", true, std::nullopt},
                               [](const std::string& body) { return list_of(parse_strict(body), decode_ticket); });
    });
    router.on("shop_create_ticket", [](Call& call) {
        std::string subject = call.args.text("subject");
        std::string category = call.args.text("category");
        std::string priority = call.args.text("priority");
        auto server_profile = call.args.optional_text("serverProfile");
        std::string message = call.args.text("message");
        // A missing server profile is sent as an explicit null, so the key is present in the
        // request either way. decode_ticket treats the same field as optional in the reply.
        Json body = {{"category", category},
                     {"message", message},
                     {"priority", priority},
                     {"serverProfile", server_profile ? Json(*server_profile) : Json(nullptr)},
                     {"subject", subject}};
        return request_decoded(ShopRequest{"POST", "/api/tickets", true, body},
                               [](const std::string& text) { return decode_ticket(parse_strict(text)); });
    });
}

}  // namespace gx
