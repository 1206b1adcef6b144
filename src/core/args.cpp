/*
 * Reads a command's arguments from its JSON body by key and turns each mismatch into a Failure
 * that names the command and the key. Lookups pass through find_optional, which refuses a byte
 * body; find adds the demand that the key exists. The typed readers check the JSON type before
 * they convert, so the text "5" is not taken for a number. The body is only borrowed: it must
 * outlive the Args object and the pointers and references handed out.
 */
#include "core/args.hpp"

#include <limits>

#include "core/failure.hpp"

namespace gx {

namespace {

std::string describe(const Json& value) {
    std::string text = to_json_text(value);
    // Keeps the error short: up to 60 bytes stay as they are, longer text becomes 57 bytes plus
    // three dots.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

}  // namespace

std::string argument_error(std::string_view command, std::string_view key, std::string_view reason) {
    std::string out = "invalid argument '";
    out += key;
    out += "' of command '";
    out += command;
    out += "': ";
    out += reason;
    return out;
}

void Args::fail_wrong(std::string_view key, std::string_view expected, const Json& found) const {
    throw Failure(argument_error(command_, key,
                                 "expected " + std::string(expected) + ", found " + describe(found)));
}

const Json* Args::find_optional(std::string_view key) const {
    if (std::holds_alternative<Bytes>(body_)) {
        throw Failure(argument_error(command_, key, "the arguments came as a byte body, not a JSON object"));
    }
    const Json& obj = std::get<Json>(body_);
    // A body that is not an object, such as null, holds no keys: optional readers then find
    // nothing and required ones report a missing key.
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const Json* Args::find(std::string_view key) const {
    const Json* value = find_optional(key);
    if (!value) throw Failure(argument_error(command_, key, "the key is missing"));
    return value;
}

std::string Args::text(std::string_view key) const {
    const Json* v = find(key);
    if (!v->is_string()) fail_wrong(key, "a text", *v);
    return v->get<std::string>();
}

std::optional<std::string> Args::optional_text(std::string_view key) const {
    const Json* v = find_optional(key);
    // An absent key and a null mean the same here, but a value of another type still fails.
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) fail_wrong(key, "a text or null", *v);
    return v->get<std::string>();
}

// The JSON library stores signed and unsigned integers apart, so both forms are tested. 4294967295
// passes; 4294967296, -1 and 5.0 fail.
std::uint32_t Args::u32(std::string_view key) const {
    const Json* v = find(key);
    constexpr auto max = std::numeric_limits<std::uint32_t>::max();
    if (v->is_number_unsigned() && v->get<std::uint64_t>() <= max) return static_cast<std::uint32_t>(v->get<std::uint64_t>());
    if (v->is_number_integer() && !v->is_number_unsigned()) {
        auto n = v->get<std::int64_t>();
        if (n >= 0 && static_cast<std::uint64_t>(n) <= max) return static_cast<std::uint32_t>(n);
    }
    fail_wrong(key, "an unsigned 32-bit integer", *v);
}

std::int64_t Args::i64(std::string_view key) const {
    const Json* v = find(key);
    // Must come first, since is_number_integer is true for unsigned values too. A value above
    // 9223372036854775807 would turn negative in the cast, so it falls through to the failure.
    if (v->is_number_unsigned()) {
        if (v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(v->get<std::uint64_t>());
    } else if (v->is_number_integer()) {
        return v->get<std::int64_t>();
    }
    fail_wrong(key, "a signed 64-bit integer", *v);
}

std::optional<std::int64_t> Args::optional_i64(std::string_view key) const {
    const Json* v = find_optional(key);
    if (!v || v->is_null()) return std::nullopt;
    // Leaves the type and range checks to i64, which looks the key up again.
    return i64(key);
}

const Json& Args::value(std::string_view key) const { return *find(key); }

const Json* Args::optional_value(std::string_view key) const {
    const Json* v = find_optional(key);
    return v && !v->is_null() ? v : nullptr;
}

bool Args::boolean(std::string_view key) const {
    const Json* v = find(key);
    if (!v->is_boolean()) fail_wrong(key, "a boolean", *v);
    return v->get<bool>();
}

std::optional<bool> Args::optional_boolean(std::string_view key) const {
    const Json* v = find_optional(key);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_boolean()) fail_wrong(key, "a boolean or null", *v);
    return v->get<bool>();
}

std::vector<std::string> Args::text_list(std::string_view key) const {
    const Json* v = find(key);
    if (!v->is_array()) fail_wrong(key, "a list of texts", *v);
    std::vector<std::string> out;
    out.reserve(v->size());
    for (const auto& item : *v) {
        // One wrong item fails the whole list, and the message shows the list, not the item.
        if (!item.is_string()) fail_wrong(key, "a list of texts", *v);
        out.push_back(item.get<std::string>());
    }
    return out;
}

const Json& Args::object(std::string_view key, std::string_view record_name) const {
    const Json* v = find(key);
    if (!v->is_object()) fail_wrong(key, "an object (" + std::string(record_name) + ")", *v);
    return *v;
}

std::string Args::path(std::string_view key) const {
    std::string value = text(key);
    if (value.find('\0') != std::string::npos) {
        throw Failure(argument_error(command_, key, "a path or name cannot hold a NUL character"));
    }
    return value;
}

}  // namespace gx
