/*
 * Turns bytes into padded Base64 text and back, with a decoder that accepts only text the encoder
 * could have produced. Both directions rest on one alphabet: the encoder indexes it, and the
 * decoder looks symbols up in a 256-entry reverse table built from it at compile time. Whole quads
 * are decoded in a plain loop, and the last group is handled apart, because only there may padding
 * and unused bits appear. Each refusal is thrown as Failure, so a caller gets the whole result or
 * nothing.
 */
#include "core/base64.hpp"

#include <array>

#include "core/failure.hpp"

namespace gx {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Can stand for "no symbol" because real symbol values stop at 63.
constexpr std::uint8_t kInvalid = 0xff;
constexpr char kPad = '=';

constexpr std::array<std::uint8_t, 256> make_table() {
    std::array<std::uint8_t, 256> t{};
    for (auto& v : t) v = kInvalid;
    for (std::uint8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
    return t;
}
constexpr auto kTable = make_table();

std::uint8_t byte_at(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

[[noreturn]] void invalid_symbol(std::size_t offset, std::uint8_t byte) {
    throw Failure("Invalid symbol " + std::to_string(byte) + ", offset " + std::to_string(offset) + ".");
}

}  // namespace

std::string base64_encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes become one 24-bit number that is cut into four six-bit indexes: 77, 97, 110
        // give 19, 22, 5, 46, which is "TWFu".
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        std::uint32_t v = bytes[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kPad;
    }
    return out;
}

// The whole quads before the last group are plain symbols; the last group (one to
// four characters) may carry the padding and decides the length checks. Errors are
// reported at the first offending position in reading order.
std::vector<std::uint8_t> base64_decode_strict(std::string_view text) {
    std::vector<std::uint8_t> out;
    const std::size_t n = text.size();
    if (n == 0) return out;
    const std::size_t rem = n % 4;
    // A single trailing character that is no symbol at all (a line break, say).
    if (rem == 1 && byte_at(text, n - 1) != kPad && kTable[byte_at(text, n - 1)] == kInvalid)
        invalid_symbol(n - 1, byte_at(text, n - 1));
    // A length that divides by four still holds back its last quad, since that one may contain
    // padding: n = 8 and n = 6 both give body = 4.
    const std::size_t body = n - rem - (rem == 0 ? 4 : 0);
    out.reserve(n / 4 * 3);
    for (std::size_t i = 0; i < body; i += 4) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            std::uint8_t m = kTable[byte_at(text, i + k)];
            if (m == kInvalid) invalid_symbol(i + k, byte_at(text, i + k));
            v = (v << 6) | m;
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }

    std::uint8_t morsels[4] = {};
    std::size_t count = 0, pads = 0, first_pad = 0;
    std::uint8_t last_symbol = 0;
    for (std::size_t k = 0; body + k < n; ++k) {
        std::uint8_t b = byte_at(text, body + k);
        if (b == kPad) {
            // One symbol carries six bits, less than a byte, so padding can stand only in the
            // third and fourth places.
            if (k < 2) invalid_symbol(body + (pads > 0 ? first_pad : k), b);
            if (pads == 0) first_pad = k;
            ++pads;
            continue;
        }
        // A symbol after padding is reported at the first "=", not at the symbol itself: "QQ=A"
        // names offset 2.
        if (pads > 0) invalid_symbol(body + first_pad, kPad);
        std::uint8_t m = kTable[b];
        if (m == kInvalid) invalid_symbol(body + k, b);
        last_symbol = b;
        morsels[count++] = m;
    }
    if (count < 2) throw Failure("Invalid input length: " + std::to_string(body + count));
    if ((pads + count) % 4 != 0) throw Failure("Invalid padding");

    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = (v << 6) | (k < count ? morsels[k] : 0);
    const std::size_t keep = count * 6 / 8;  // whole bytes the symbols carry
    // Two symbols carry 12 bits, so one byte is kept and the four bits left over must be zero;
    // three carry 18 and leave two. "QR==" fails here, because R is 17 and its low four bits are
    // not zero.
    const std::uint32_t stray = v & (0xffffffu >> (keep * 8));
    if (stray != 0)
        throw Failure("Invalid last symbol " + std::to_string(last_symbol) + ", offset " +
                      std::to_string(body + count - 1) + ".");
    for (std::size_t k = 0; k < keep; ++k) out.push_back(static_cast<std::uint8_t>(v >> (16 - 8 * k)));
    return out;
}

std::string base64_encode(std::string_view bytes) {
    return base64_encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace gx
