#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

// Standard alphabet, always padded with "=".
std::string base64_encode(std::span<const std::uint8_t> bytes);
std::string base64_encode(std::string_view bytes);

// Standard alphabet with exactly the padding that encoding produces; nothing else
// (no white space, no URL-safe symbols, no stray bits in the last symbol).
// Throws Failure with one of the decoder's texts:
//   "Invalid symbol {byte}, offset {offset}."   "Invalid input length: {n}"
//   "Invalid last symbol {byte}, offset {offset}."   "Invalid padding"
std::vector<std::uint8_t> base64_decode_strict(std::string_view text);

}  // namespace gx
