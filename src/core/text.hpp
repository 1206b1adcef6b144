#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace gx {

// UTF-8 with every invalid sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// The last `count` Unicode scalar values of valid UTF-8 text.
std::string utf8_tail(const std::string& text, std::size_t count);

}  // namespace gx
