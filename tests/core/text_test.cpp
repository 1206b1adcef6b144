/*
 * Pins down the gx text helpers by running small tables of inputs against expected results: UTF-8
 * repair and checking, tails, blankness, path splitting and errno messages. The tests share no
 * state, so their order does not matter. The strict check and the lossy copy are tied together,
 * since the same byte rows go through both and a change to just one of them fails.
 */
#include "core/text.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

TEST(Text, LossyUtf8AndTail) {
    // A sequence cut short, such as E2 82, becomes one U+FFFD, but ED A0 80 becomes three because
    // A0 may not follow ED. The split literals keep a following letter out of the hex escape.
    const std::pair<std::string, std::string> rows[] = {
        {"abc", "abc"},
        {"ż\xff" "a", "ż\xEF\xBF\xBD" "a"},
        {"\xC3", "\xEF\xBF\xBD"},
        {"\xE2\x82", "\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is not UTF-8
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [in, out] : rows) EXPECT_EQ(gx::utf8_lossy(in), out);
    // The count is in code points, not bytes: 2 gives "b" plus the four-byte emoji.
    EXPECT_EQ(gx::utf8_tail("ażb😀", 2), "b😀");
    EXPECT_EQ(gx::utf8_tail("ab", 5), "ab");
    EXPECT_EQ(gx::utf8_tail("ab", 0), "");
}

TEST(Text, BlankMeansUnicodeWhiteSpaceOnly) {
    for (const char* blank : {"", "   ", "\t\n", "\xC2\xA0", " \xE3\x80\x80 ", "\xE2\x80\xA8\r\v\f"}) {
        EXPECT_TRUE(gx::is_blank(blank)) << blank;
    }
    for (const char* text : {"a", " 127.0.0.1 ", "\xC2\xA0x", "\xE2\x80\x8B" /* zero width: not white space */}) {
        EXPECT_FALSE(gx::is_blank(text)) << text;
    }
}

TEST(Text, Utf8CheckRefusesEveryMalformedSequence) {
    struct Row {
        std::string bytes;
        bool valid;
    };
    const std::vector<Row> rows = {
        {"", true},
        {"zażółć 😀", true},
        {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
        {"\xC3", false},              // cut short at the end
        {"\xC3(", false},             // bad continuation
        {"\xC0\xAF", false},          // overlong "/"
        {"\xE0\x80\xAF", false},      // overlong, three bytes
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\x80", false},              // lone continuation
        {std::string("a\0b", 3), true},
        // Long ASCII runs around the sequences, passed over a word at a time.
        {"0123456789abcdefzażółć0123456789abcdef😀", true},
        {"0123456789abcdef\xC3", false},
        {"01234567\x80" "89abcdef", false},
        {"0123456789abcdef0123456\xED\xA0\x80" "0123456789abcdef", false},
    };
    for (const Row& row : rows) {
        // PrintToString escapes the malformed bytes, so a failure message stays readable.
        EXPECT_EQ(gx::valid_utf8(row.bytes), row.valid) << testing::PrintToString(row.bytes);
        // The check and the lossy copy agree.
        EXPECT_EQ(gx::utf8_lossy(row.bytes) == row.bytes, row.valid);
    }
}

TEST(Text, PathPiecesLeaveOutEmptyAndDotPiecesAndKeepDotDot) {
    using V = std::vector<std::string>;
    struct Row {
        const char* path;
        const char* separators;
        V pieces;
    };
    // Each character of separators splits on its own: "a\\b/c" gives two pieces with "/" and three
    // once the backslash is added.
    const Row rows[] = {
        {"", "/", {}},
        {"/", "/", {}},
        {"a//b/./c/", "/", {"a", "b", "c"}},
        {"/abs/../x", "/", {"abs", "..", "x"}},
        {"a\\b/c", "/", {"a\\b", "c"}},
        {"a\\b/c", "/\\", {"a", "b", "c"}},
        {"..", "/\\", {".."}},
    };
    for (const Row& row : rows) EXPECT_EQ(gx::path_pieces(row.path, row.separators), row.pieces) << row.path;
}

TEST(Text, ErrnoTexts) {
    EXPECT_EQ(gx::errno_text(ENOENT), "No such file or directory");
    EXPECT_EQ(gx::errno_text(EISDIR), "Is a directory");
}

}  // namespace
