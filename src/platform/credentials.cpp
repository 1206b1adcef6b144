/*
 * Stores, reads and removes profile secrets through libsecret's synchronous calls, which block
 * until the service answers. All operations address an item by the same schema and the same
 * service and user attributes, so what set_secret stores is what get_secret finds. Reading turns
 * every problem into an empty result, while storing and deleting report theirs as Failure.
 */
#include "platform/credentials.hpp"

#include <libsecret/secret.h>

#include "core/failure.hpp"

namespace gx {

namespace {

const SecretSchema* schema() {
    // DONT_MATCH_NAME: an entry is found by its two attributes whoever stored it.
    static const SecretSchema s = {
        "com.velmor.gantrix.ProfileSecret",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"user", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
    };
    return &s;
}

// UTF-16 code units of a UTF-8 text: four-byte sequences count twice.
std::size_t utf16_units(const std::string& text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        // Continuation bytes (10xxxxxx) add nothing and each lead byte adds its units: "zł" has
        // three bytes and counts 2, while a four-byte emoji alone counts 2.
        if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

void check_user(const std::string& profile_id) {
    if (profile_id.size() > kMaxUserBytes)
        throw Failure("Identyfikator profilu jest za długi: magazyn haseł przyjmuje najwyżej " +
                      std::to_string(kMaxUserBytes) + " bajtów.");
}

// Takes ownership of error: the text is copied out first, then the error is freed, so the caller
// must not touch it again.
std::string error_text(GError* error, const char* fallback) {
    std::string text = error && error->message ? error->message : fallback;
    if (error) g_error_free(error);
    return text;
}

}  // namespace

std::optional<std::string> get_secret(std::string_view service, const std::string& profile_id) noexcept {
    if (profile_id.size() > kMaxUserBytes) return std::nullopt;
    std::string svc;
    try {
        // A string_view need not end in a zero byte, which the C call requires. The copy can
        // throw, and this function is noexcept.
        svc = std::string(service);
    } catch (...) {
        return std::nullopt;
    }
    GError* error = nullptr;
    gchar* value = secret_password_lookup_sync(schema(), nullptr, &error, "service", svc.c_str(), "user",
                                               profile_id.c_str(), nullptr);
    if (error) g_error_free(error);
    if (!value) return std::nullopt;
    std::optional<std::string> out;
    // The value must be valid UTF-8 to be returned; otherwise the result stays empty.
    if (g_utf8_validate(value, -1, nullptr)) {
        try {
            out = std::string(value);
        } catch (...) {
        }
    }
    // Clears the memory before freeing it, which a plain g_free would not do.
    secret_password_free(value);
    return out;
}

void set_secret(std::string_view service, const std::string& profile_id, const std::string& secret) {
    std::string svc(service);
    check_user(profile_id);
    // Handled before the length check. The outcome of the removal is dropped, so clearing a secret
    // that was never stored is no error.
    if (secret.empty()) {
        GError* error = nullptr;
        secret_password_clear_sync(schema(), nullptr, &error, "service", svc.c_str(), "user", profile_id.c_str(),
                                   nullptr);
        if (error) g_error_free(error);
        return;
    }
    if (utf16_units(secret) > kMaxSecretUnits)
        throw Failure("Hasło jest za długie: magazyn haseł przyjmuje najwyżej " + std::to_string(kMaxSecretUnits) +
                      " jednostek UTF-16.");
    // Only a display name, such as "p1.gantrix-sftp"; lookups go by the attributes.
    std::string label = profile_id + "." + svc;
    GError* error = nullptr;
    gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                             &error, "service", svc.c_str(), "user", profile_id.c_str(), nullptr);
    if (!ok || error) throw Failure(error_text(error, "Nie udało się zapisać hasła w magazynie haseł."));
}

void delete_secret(std::string_view service, const std::string& profile_id) {
    std::string svc(service);
    check_user(profile_id);
    GError* error = nullptr;
    gboolean removed = secret_password_clear_sync(schema(), nullptr, &error, "service", svc.c_str(), "user",
                                                  profile_id.c_str(), nullptr);
    // The error is examined first, because a false result without an error means that nothing
    // matched.
    if (error) throw Failure(error_text(error, ""));
    if (!removed) throw Failure("Nie znaleziono hasła w magazynie haseł.");
}

std::optional<std::string> sftp_secret(const std::string& profile_id) noexcept {
    return get_secret(kSftpService, profile_id);
}

std::optional<std::string> rcon_secret(const std::string& profile_id) noexcept {
    return get_secret(kRconService, profile_id);
}

}  // namespace gx
