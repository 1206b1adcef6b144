#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/json.hpp"

namespace gx {

using Bytes = std::vector<std::uint8_t>;

// The arguments of one request: a JSON value, or a raw byte body.
using ArgsBody = std::variant<Json, Bytes>;

// Decodes arguments by key and type. Every decoder throws Failure with the one
// argument error text when the key is missing or its value does not fit.
class Args {
public:
    Args(std::string_view command, const ArgsBody& body) : command_(command), body_(body) {}

    std::string text(std::string_view key) const;
    std::optional<std::string> optional_text(std::string_view key) const;
    // A text that names a file, folder or record: a NUL in it is refused, since the system
    // would read the name only up to it.
    std::string path(std::string_view key) const;
    std::uint32_t u32(std::string_view key) const;
    std::int64_t i64(std::string_view key) const;
    std::optional<std::int64_t> optional_i64(std::string_view key) const;
    bool boolean(std::string_view key) const;
    std::optional<bool> optional_boolean(std::string_view key) const;
    // Any JSON value under the key.
    const Json& value(std::string_view key) const;
    // The same, or nullptr when the key is absent or null.
    const Json* optional_value(std::string_view key) const;
    std::vector<std::string> text_list(std::string_view key) const;
    // A record argument: a JSON object, handed to the record's own reader.
    const Json& object(std::string_view key, std::string_view record_name) const;

    const Bytes* byte_body() const { return std::get_if<Bytes>(&body_); }
    const Json* json_body() const { return std::get_if<Json>(&body_); }
    std::string_view command() const { return command_; }

    [[noreturn]] void fail_wrong(std::string_view key, std::string_view expected, const Json& found) const;

private:
    const Json* find(std::string_view key) const;  // throws when missing
    const Json* find_optional(std::string_view key) const;

    std::string_view command_;
    const ArgsBody& body_;
};

// The argument error text, shared by every command.
std::string argument_error(std::string_view command, std::string_view key, std::string_view reason);

}  // namespace gx
