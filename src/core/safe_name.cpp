/*
 * Checks names that are to become path segments and strips white space from text. The single-name
 * check works on bytes and refuses a bad name instead of repairing it. Trimming decodes UTF-8 at
 * both ends through one shared decoder, and join_inside builds its path piece by piece from text
 * alone. No state is kept and the disk is not consulted, so the functions can be called in any
 * order.
 */
#include "core/safe_name.hpp"

#include <cstdint>

#include "core/failure.hpp"

namespace gx {

namespace {

// Plain ranges do not depend on the locale, and bytes of 0x80 and above fail every comparison, so
// non-ASCII letters are refused.
bool safe_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

bool is_white_space(std::uint32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Decodes the well-formed UTF-8 sequence at i; answers its length, or 0 when it is not one.
std::size_t decode_at(std::string_view s, std::size_t i, std::uint32_t& cp) {
    auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xC2 >> 5 is 6, so two bytes. A continuation
    // byte matches no case and gives 0.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C2 A0 starts as 2 and becomes (2 << 6) | 0x20 = 0xA0,
        // the no-break space.
        cp = (cp << 6) | (c & 0x3F);
    }
    return len;
}

// Length of the white-space character ending at position end (exclusive), or 0.
std::size_t white_before(std::string_view s, std::size_t end) {
    // Steps back until a sequence ends exactly at end. For E3 80 80, lengths 1 and 2 start on
    // continuation bytes and length 3 decodes to U+3000.
    for (std::size_t len = 1; len <= 4 && len <= end; ++len) {
        std::uint32_t cp = 0;
        if (decode_at(s, end - len, cp) == len) return is_white_space(cp) ? len : 0;
    }
    return 0;
}

}  // namespace

bool is_safe_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (!safe_char(c)) return false;
    }
    return true;
}

std::string check_safe_name(std::string_view name) {
    if (!is_safe_name(name)) throw Failure("Nieprawidłowa nazwa: '" + std::string(name) + "'");
    return std::string(name);
}

std::string trim_white_space(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::uint32_t cp = 0;
        std::size_t len = decode_at(text, begin, cp);
        if (len == 0 || !is_white_space(cp)) break;
        begin += len;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t len = white_before(text, end);
        if (len == 0) break;
        end -= len;
    }
    return std::string(text.substr(begin, end - begin));
}

std::optional<std::filesystem::path> join_inside(const std::filesystem::path& base, std::string_view relative) {
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    std::filesystem::path out = base;
    std::size_t pos = 0, added = 0;
    // The <= lets a trailing slash yield one last, empty piece, so "a/" is refused, while "a/./b"
    // adds a and b.
    while (pos <= relative.size()) {
        std::size_t slash = relative.find('/', pos);
        if (slash == std::string_view::npos) slash = relative.size();
        std::string_view piece = relative.substr(pos, slash - pos);
        if (piece.empty() || piece == ".." || piece.find('\\') != std::string_view::npos ||
            piece.find('\0') != std::string_view::npos) {
            return std::nullopt;
        }
        if (piece != ".") {
            out /= std::string(piece);
            ++added;
        }
        pos = slash + 1;
    }
    // A name made only of "." pieces would otherwise answer base itself.
    if (added == 0) return std::nullopt;
    return out;
}

}  // namespace gx
