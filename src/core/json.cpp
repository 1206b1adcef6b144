/*
 * Turns JSON failures into short messages that carry a line and column. The nesting check is a
 * plain scan that parse_json runs before the library builds a value, while parse errors are
 * reworded afterwards. Both take their position from json_position, which counts from the start of
 * the text and so costs time only on failure.
 */
#include "core/json.hpp"

namespace gx {

std::string json_position(std::string_view text, std::size_t offset) {
    if (offset > text.size()) offset = text.size();
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<std::string> json_nesting_failure(std::string_view text, std::size_t max_depth) {
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') {
                // Skips the escaped byte, so an escaped quote does not end the string and brackets
                // after it are still ignored.
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                in_string = true;
                break;
            case '[':
            case '{':
                if (++depth > max_depth) {
                    return "JSON nested deeper than " + std::to_string(max_depth) + " levels at " +
                           json_position(text, i);
                }
                break;
            case ']':
            case '}':
                // A stray closer leaves the unsigned depth at 0 instead of wrapping it; mismatched
                // brackets are left to the parser.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

namespace {

// "syntax error while parsing value - invalid literal; last read: 'x'" -> "invalid literal"
std::string plain_reason(const std::string& what) {
    std::string reason = what;
    auto colon = reason.find(": ");
    if (reason.rfind("[json.exception", 0) == 0 && colon != std::string::npos) reason.erase(0, colon + 2);
    auto dash = reason.find(" - ");
    if (dash != std::string::npos) reason.erase(0, dash + 3);
    auto semi = reason.find(';');
    if (semi != std::string::npos) reason.erase(semi);
    // Without a " - " part the text still starts with the generic wording, so it is cut to that
    // alone.
    if (reason.rfind("syntax error", 0) == 0 || reason.empty()) reason = "syntax error";
    return reason;
}

}  // namespace

std::string describe_json_error(std::string_view text, const nlohmann::json::parse_error& e) {
    // The library counts the byte it stopped at from 1.
    std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    return "invalid JSON (" + plain_reason(e.what()) + ") at " + json_position(text, offset);
}

}  // namespace gx
