/*
 * Pins down the JSON helpers by tables of inputs and exact failure texts: the nesting check on its
 * own, then parsing, which applies a nesting limit of 512 and reports line and column. The
 * throwing and the optional-returning parser are run on the same bad inputs, so the two must agree
 * on what is rejected.
 */
#include "core/json.hpp"

#include <gtest/gtest.h>

namespace {

using gx::Json;

TEST(Json, NestingIsCountedOutsideStringsOnly) {
    struct Row {
        std::string text;
        std::size_t limit;
        std::string failure;  // empty: passes
    };
    // The position is that of the first opener beyond the limit. In `{"a":{"b":[[1]]}}` the
    // openers stand at columns 1, 6, 11 and 12, so with a limit of 3 the one at column 12 fails.
    const std::vector<Row> rows = {
        {"[[[]]]", 3, ""},
        {"[[[[]]]]", 3, "JSON nested deeper than 3 levels at line 1, column 4"},
        {R"({"a":{"b":[1]}})", 3, ""},
        {R"({"a":{"b":[[1]]}})", 3, "JSON nested deeper than 3 levels at line 1, column 12"},
        {R"(["[[[[[[", "\"[[[["])", 1, ""},
        {"[\n [\n  [\n   [", 3, "JSON nested deeper than 3 levels at line 4, column 4"},
        {"]]]][[[", 3, ""},  // unbalanced closers never go below zero
    };
    for (const Row& row : rows) {
        auto failure = gx::json_nesting_failure(row.text, row.limit);
        EXPECT_EQ(failure.value_or(""), row.failure) << row.text;
    }
}

TEST(Json, ParseFailuresArePlainTextsWithLineAndColumn) {
    struct Row {
        std::string text;
        std::string failure;
    };
    const std::vector<Row> rows = {
        {"<html>", "invalid JSON (invalid literal) at line 1, column 1"},
        {"{\"a\":1,\n \"b\":}", "invalid JSON (unexpected '}') at line 2, column 6"},
        {"[1, 2", "invalid JSON (unexpected end of input) at line 1, column 6"},
        {"", "invalid JSON (unexpected end of input) at line 1, column 1"},
        {"{} x", "invalid JSON (invalid literal) at line 1, column 4"},
        {std::string(600, '[') + std::string(600, ']'), "JSON nested deeper than 512 levels at line 1, column 513"},
    };
    for (const Row& row : rows) {
        try {
            gx::parse_json(row.text);
            // Reached only if parsing succeeded; without it, an accepted bad input would pass
            // unnoticed.
            ADD_FAILURE() << "parsed: " << row.text;
        } catch (const gx::Failure& e) {
            EXPECT_EQ(std::string(e.what()), row.failure) << row.text;
            // The JSON library puts this prefix in its own messages; it must not reach the user.
            EXPECT_EQ(std::string(e.what()).find("json.exception"), std::string::npos);
        }
        EXPECT_FALSE(gx::try_parse_json(row.text).has_value());
    }
}

TEST(Json, ParsesKeepKeyOrderOrUseTheMapBackedValue) {
    Json ordered = gx::parse_json(R"({"b":1,"a":[true,null]})");
    EXPECT_EQ(ordered.dump(), R"({"b":1,"a":[true,null]})");
    // nlohmann::json keeps its keys in a sorted map, so `b,a` comes out as `a,b`.
    nlohmann::json mapped = gx::parse_json<nlohmann::json>(R"({"b":1,"a":2})");
    EXPECT_EQ(mapped.dump(), R"({"a":2,"b":1})");
    // 512 levels are allowed.
    EXPECT_TRUE(gx::try_parse_json(std::string(512, '[') + std::string(512, ']')).has_value());
}

}  // namespace
