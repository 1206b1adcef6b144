/*
 * Validates, repairs, shortens and splits text that may come from outside as raw bytes. Repair and
 * validation share one scanner, which reports how far to move on even for bad input, so both loops
 * make progress on any bytes. The tail function has no such check and relies on text that is
 * already valid, which is why raw output goes through utf8_lossy first.
 */
#include "core/text.hpp"

#include <cstdint>
#include <cstring>
#include <system_error>
#include <utility>

namespace gx {

namespace {

// The UTF-8 sequence at s[i]: {its length, true} when valid; otherwise {the bytes that one
// replacement character stands for (a maximal prefix of a valid sequence, at least one), false}.
std::pair<std::size_t, bool> sequence_at(std::string_view s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return {1, true};
    std::size_t n;
    // These bounds hold for the second byte only, and some lead bytes narrow them. E0 needs at
    // least A0 and F0 at least 90, which shuts out overlong forms; ED stops at 9F, before the
    // surrogates, and F4 at 8F, where U+10FFFF ends.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        // Continuation bytes, C0, C1 and F5 upward can start no valid sequence, so each stands
        // alone as one bad byte.
        return {1, false};
    }
    // E2 82 at the end of the text gives {2, false}, hence one replacement. E0 80 fails at its
    // second byte and gives {1, false}, leaving 80 to be judged by itself.
    std::size_t k = 1;
    if (i + k < s.size() && b(i + k) >= lo && b(i + k) <= hi) {
        ++k;
        while (k < n && i + k < s.size() && b(i + k) >= 0x80 && b(i + k) <= 0xBF) ++k;
    }
    return {k, k == n};
}

}  // namespace

std::string utf8_lossy(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto [n, valid] = sequence_at(s, i);
        if (valid) {
            out.append(s.substr(i, n));
        } else {
            out += "\xEF\xBF\xBD";
        }
        i += n;
    }
    return out;
}

std::string utf8_tail(const std::string& text, std::size_t count) {
    if (count == 0) return {};
    std::size_t seen = 0;
    std::size_t i = text.size();
    while (i > 0) {
        --i;
        // The && keeps continuation bytes out of the count. For "żółć" and count 2, the scan stops
        // at the lead byte of "ł" and answers four bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++seen == count) return text.substr(i);
    }
    return text;
}

bool valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Runs of ASCII are passed over eight bytes at a time.
        while (i + 8 <= s.size()) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            // A set high bit in any of the eight bytes means non-ASCII; the test gives the same
            // result in either byte order.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        // Sixteen ASCII bytes bring i right to the end, and sequence_at needs a byte to read.
        if (i >= s.size()) break;
        auto [n, valid] = sequence_at(s, i);
        if (!valid) return false;
        i += n;
    }
    return true;
}

namespace {

// The length of the Unicode white space at s[i], or 0.
std::size_t space_at(std::string_view s, std::size_t i) {
    // The same characters as in is_white_space of safe_name.cpp; changing one list alone would
    // make is_blank and trim_white_space disagree.
    static const char* const kSpaces[] = {"\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
                                          "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
                                          "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
                                          "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF",
                                          "\xE2\x81\x9F", "\xE3\x80\x80"};
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    for (const char* sp : kSpaces) {
        std::string_view space(sp);
        if (s.substr(i, space.size()) == space) return space.size();
    }
    return 0;
}

}  // namespace

bool is_blank(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = space_at(text, i);
        // Invalid UTF-8 also gives 0 here, so broken bytes count as content.
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string errno_text(int err) { return std::error_code(err, std::system_category()).message(); }

std::vector<std::string> path_pieces(std::string_view path, std::string_view separators) {
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t end = path.find_first_of(separators, pos);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view piece = path.substr(pos, end - pos);
        // "/a//./b/" gives "a" and "b"; a leading separator leaves no trace, so the caller must
        // test for an absolute path itself.
        if (!piece.empty() && piece != ".") pieces.emplace_back(piece);
        pos = end + 1;
    }
    return pieces;
}

}  // namespace gx
