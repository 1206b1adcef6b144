/*
 * Checks whole-file reading through real files in a temporary folder and through system files that
 * report no size. Failures are turned into their text by one helper, so that each case compares a
 * string, while the optional-returning variant is checked for the difference between a missing
 * file and an empty one.
 */
#include "core/files.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "core/failure.hpp"
#include "test_support/files.hpp"
#include "test_support/temp_dir.hpp"

namespace {

std::string failure_of(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const gx::Failure& e) {
        return e.what();
    }
    // A call that throws nothing yields a text no case expects, so a missing failure shows up in
    // the comparison.
    return "<no failure>";
}

TEST(Files, WholeFileReadsBytesAndFailsWithTheSystemText) {
    test_support::TempDir dir;
    // The explicit length 3 keeps the zero byte, which would otherwise end the literal after `a`.
    std::string bytes = std::string("a\0\xFF", 3) + std::string(200000, 'x');
    test_support::write_file(dir / "f.bin", bytes);
    test_support::write_file(dir / "empty", "");
    EXPECT_EQ(gx::read_whole_file(dir / "f.bin"), bytes);
    EXPECT_EQ(gx::read_whole_file(dir / "empty"), "");
    EXPECT_EQ(failure_of([&] { gx::read_whole_file(dir / "missing"); }), "No such file or directory");
    EXPECT_EQ(failure_of([&] { gx::read_whole_file(dir.path()); }), "Is a directory");
    EXPECT_FALSE(gx::try_read_whole_file(dir / "missing").has_value());
    // A file that reports no size is read to its end.
    EXPECT_NE(gx::read_whole_file("/proc/self/status").find("Name:"), std::string::npos);
    // The fallback "?" tells an empty file, which has a value, from a failed read, which has none.
    EXPECT_EQ(gx::try_read_whole_file(dir / "empty").value_or("?"), "");
}

TEST(Files, WholeFileReadStopsAtItsCap) {
    test_support::TempDir dir;
    test_support::write_file(dir / "f", std::string(1000, 'x'));
    // The cap is inclusive: 1000 bytes pass with a cap of 1000 and fail with 999.
    EXPECT_EQ(gx::read_whole_file(dir / "f", 1000).size(), 1000u);
    EXPECT_EQ(failure_of([&] { gx::read_whole_file(dir / "f", 999); }), "the file is larger than 999 bytes");
    // A file without a size up front (a pipe-like file) is still capped while reading.
    EXPECT_EQ(failure_of([&] { gx::read_whole_file("/dev/zero", 1 << 20); }), "the file is larger than 1048576 bytes");
}

}  // namespace
