#pragma once
#include <nlohmann/json.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/failure.hpp"

namespace gx {

// Objects keep their keys in insertion (or document) order, so records go out in their fixed order.
using Json = nlohmann::ordered_json;
using OrderedJson = Json;

// Compact JSON text; invalid UTF-8 in strings is replaced rather than thrown.
inline std::string to_json_text(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Deeper nesting than this is refused before a value is built: copying and destroying a nested
// value recurses, and tens of thousands of levels overflow the stack.
inline constexpr std::size_t kMaxJsonDepth = 512;

// A plain description of why `text` is no JSON document, with line and column, or nothing when it
// parses. The position of a byte offset is counted in lines from 1 and bytes from 1.
std::string json_position(std::string_view text, std::size_t offset);
// The nesting check alone: the text of the failure, or nothing.
std::optional<std::string> json_nesting_failure(std::string_view text, std::size_t max_depth = kMaxJsonDepth);
// A library parse error turned into "<description> at line L, column C".
std::string describe_json_error(std::string_view text, const nlohmann::json::parse_error& e);

// The one parse of JSON that comes from outside the program (network answers, cached files, the page's
// and the runner's arguments): nesting is limited and a failure throws Failure with a plain text.
// J is Json (key order kept) or nlohmann::json (map-backed: fast for records with thousands of keys).
template <class J = Json>
J parse_json(std::string_view text, typename J::parser_callback_t callback = nullptr) {
    if (auto failure = json_nesting_failure(text)) throw Failure(*failure);
    try {
        J value = J::parse(text, std::move(callback), true);
        if (value.is_discarded()) throw Failure("invalid JSON");
        return value;
    } catch (const nlohmann::json::parse_error& e) {
        throw Failure(describe_json_error(text, e));
    }
}

// The same parse where any failure only means "no value".
template <class J = Json>
std::optional<J> try_parse_json(std::string_view text, typename J::parser_callback_t callback = nullptr) {
    try {
        return parse_json<J>(text, std::move(callback));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

}  // namespace gx
