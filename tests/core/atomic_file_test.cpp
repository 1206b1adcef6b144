/*
 * Tests the file lock, the atomic replacement of a file and the temporaries behind it, on real
 * files in temporary folders. A replacement is written under a marked name beside its target and
 * takes the target's place at the commit; dropped without one, it changes nothing. The same mark
 * lets leftovers be recognised by name and removed for one target at a time. The last test covers
 * the mode bits of replaced and new files.
 */
#include "core/atomic_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>

#include "core/failure.hpp"
#include "test_support/files.hpp"
#include "test_support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, FileLockExcludesOtherThreads) {
    test_support::TempDir dir;
    // Counts the threads that hold the lock at one moment, while most keeps the highest count
    // seen. If two threads ever held the lock together, the second would read 2.
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < 20; ++k) {
                gx::FileLock lock(dir / "x.lock");
                int now = ++inside;
                most = std::max(most.load(), now);
                // Yields while still holding the lock, which gives another thread the chance to
                // get in if the lock did not exclude it.
                std::this_thread::yield();
                // The count must drop before the lock is released at the end of the iteration, or
                // the next holder could count 2 under a working lock.
                --inside;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(most.load(), 1);
    EXPECT_THROW({ gx::FileLock lock(dir / "no/such/folder/x.lock"); }, gx::Failure);
}

TEST(AtomicFile, StaleTemporariesOfOneFileOnly) {
    test_support::TempDir dir;
    // Only names with this program's mark go; names a person or another program gives stay.
    for (const char* name : {".a.json.gantrix-tmp.Xy12Zq", ".a.json.gantrix-tmp.000000", ".a.json.gantrix-tmp.short",
                             ".a.json.gantrix-tmp.toolong", ".b.json.gantrix-tmp.Xy12Zq", ".a.json.Xy12Zq",
                             ".a.json.backup", "a.json.gantrix-tmp.Xy12Zq", "a.json"}) {
        test_support::write_file(dir / name, "x");
    }
    // "folder" has six letters, so this name fits the pattern of a temporary; it stays because it
    // is a directory.
    fs::create_directory(dir / ".a.json.gantrix-tmp.folder");
    // Two names go, those ending in Xy12Zq and 000000 after the mark. The ending must have exactly
    // six characters: "short" has five and "toolong" seven, so both stay.
    gx::remove_stale_temporaries(dir / "a.json");
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path())) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{".a.json.gantrix-tmp.short", ".a.json.gantrix-tmp.toolong",
                                           ".b.json.gantrix-tmp.Xy12Zq", ".a.json.Xy12Zq", ".a.json.backup",
                                           "a.json.gantrix-tmp.Xy12Zq", "a.json", ".a.json.gantrix-tmp.folder"}));
    gx::replace_file_atomically(dir / "a.json", "new");
    EXPECT_EQ(test_support::read_file(dir / "a.json"), "new");
}

TEST(AtomicFile, TemporaryNamesCarryTheMark) {
    struct Case {
        const char* name;
        const char* target;  // nullptr: not a temporary of this program
    };
    // The refused names each break one part of the pattern: an empty target name, five characters
    // at the end, a character that is neither letter nor digit, no leading dot, or no complete
    // mark with its dots.
    const std::vector<Case> cases = {
        {".a.json.gantrix-tmp.Xy12Zq", "a.json"},  {".my pack.gantrix-tmp.000000", "my pack"},
        {"..gantrix-tmp.Xy12Zq", nullptr},          {".a.json.gantrix-tmp.Xy12Z", nullptr},
        {".a.json.gantrix-tmp.Xy12Z-", nullptr},    {"a.json.gantrix-tmp.Xy12Zq", nullptr},
        {".a.json.Xy12Zq", nullptr},                {".a.json.gantrix-tmpXXy12Zq", nullptr},
        {".a.json.backup", nullptr},                {".a.json.abc123.def456", nullptr},
    };
    for (const auto& c : cases) {
        auto target = gx::temporary_target(c.name);
        EXPECT_EQ(target.has_value(), c.target != nullptr) << c.name;
        if (target && c.target) EXPECT_EQ(*target, c.target) << c.name;
    }
    test_support::TempDir dir;
    // Round trip: the name of a temporary really created must lead back to its target, so the code
    // that makes names and the code that reads them cannot drift apart.
    std::string made = gx::temporary_template(dir / "f.bin");
    int fd = gx::create_temporary(made);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(gx::temporary_target(fs::path(made).filename().string()), std::optional<std::string_view>("f.bin")) << made;
    ::close(fd);
}

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

std::span<const std::uint8_t> bytes_of(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Pieces written out of order land at their offsets; until the commit the old file stays,
// and an abandoned replacement leaves nothing behind.
TEST(AtomicFile, ReplacementTakesThePlaceOnlyWhenCommitted) {
    test_support::TempDir dir;
    test_support::write_file(dir / "f.bin", "old content");
    fs::permissions(dir / "f.bin", static_cast<fs::perms>(0604));
    {
        gx::FileReplacement r(dir / "f.bin");
        // These seven bytes fill offsets 6 to 12 and the next piece fills 0 to 5, 13 bytes in all.
        // The commit at 12 drops the second exclamation mark.
        r.write_at(6, bytes_of("world!!"));
        r.write_at(0, bytes_of("hello "));
        EXPECT_EQ(test_support::read_file(dir / "f.bin"), "old content");
        // The two names are the old file and the temporary, which lies in the same folder.
        EXPECT_EQ(names_in(dir.path()).size(), 2u);
        r.commit(12);  // the last byte written is cut
    }
    EXPECT_EQ(test_support::read_file(dir / "f.bin"), "hello world!");
    EXPECT_EQ(fs::status(dir / "f.bin").permissions(), static_cast<fs::perms>(0604));
    {
        // Leaves the scope without a commit, so the destructor has to remove the temporary.
        gx::FileReplacement r(dir / "f.bin");
        r.write_at(0, bytes_of("partial"));
    }
    EXPECT_EQ(test_support::read_file(dir / "f.bin"), "hello world!");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"f.bin"});

    // Through a link: the target is replaced, the link stays.
    fs::create_symlink(dir / "f.bin", dir / "link");
    {
        gx::FileReplacement r(dir / "link");
        r.write_at(0, bytes_of("via link"));
        r.commit(8);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(test_support::read_file(dir / "f.bin"), "via link");
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"f.bin", "link"}));

    EXPECT_THROW({ gx::FileReplacement r(dir / "no/such/folder/f.bin"); }, gx::Failure);
}

}  // namespace

namespace {

// A replaced file keeps its mode (a Local server's configs stay readable by the server's user);
// a new one gets 0666 under the umask, as any program's.
TEST(AtomicFile, ReplacedFileKeepsItsMode) {
    test_support::TempDir dir;
    for (unsigned mode : {0644u, 0640u, 0755u, 0604u, 0600u}) {
        const fs::path file = dir / ("f" + std::to_string(mode));
        test_support::write_file(file, "old");
        fs::permissions(file, static_cast<fs::perms>(mode));
        gx::replace_file_atomically(file, "new");
        // Works on the file the first replacement put in place, so a mode lost in either call
        // shows below.
        gx::replace_file_atomically(file, "newer", false);
        EXPECT_EQ(test_support::read_file(file), "newer");
        EXPECT_EQ(static_cast<unsigned>(fs::status(file).permissions()), mode) << std::oct << mode;
    }
    for (unsigned mask : {022u, 077u, 002u}) {
        // The umask belongs to the whole process, so the old one is put back before the checks. A
        // mask of 022 gives 0666 & ~022 = 0644, and 077 gives 0600.
        mode_t before = ::umask(mask);
        const fs::path fresh = dir / ("fresh" + std::to_string(mask));
        gx::replace_file_atomically(fresh, "x");
        {
            gx::FileReplacement r(dir / ("piece" + std::to_string(mask)));
            // A commit of length 0 with nothing written still creates the file, empty, under the
            // same mode rule.
            r.commit(0);
        }
        ::umask(before);
        EXPECT_EQ(static_cast<unsigned>(fs::status(fresh).permissions()), 0666u & ~mask) << std::oct << mask;
        EXPECT_EQ(static_cast<unsigned>(fs::status(dir / ("piece" + std::to_string(mask))).permissions()), 0666u & ~mask)
            << std::oct << mask;
    }
}

}  // namespace
