#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

// UTF-8 with every invalid sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// The last `count` Unicode scalar values of valid UTF-8 text.
std::string utf8_tail(const std::string& text, std::size_t count);

// True when the bytes are valid UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool valid_utf8(std::string_view bytes);

// True when the text is empty or only Unicode white space.
bool is_blank(std::string_view text);

// The pieces of a path split at any of `separators`, empty pieces and "." left out; ".." is kept
// for the caller to judge.
std::vector<std::string> path_pieces(std::string_view path, std::string_view separators = "/");

// The system's text for an errno value ("No such file or directory").
std::string errno_text(int err);

}  // namespace gx
