#include "core/atomic_file.hpp"

#include <gtest/gtest.h>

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
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < 20; ++k) {
                gx::FileLock lock(dir / "x.lock");
                int now = ++inside;
                most = std::max(most.load(), now);
                std::this_thread::yield();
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
    for (const char* name : {".a.json.Xy12Zq", ".a.json.000000", ".a.json.short", ".a.json.toolong1", ".b.json.Xy12Zq",
                             "a.json"}) {
        test_support::write_file(dir / name, "x");
    }
    fs::create_directory(dir / ".a.json.folder");
    gx::remove_stale_temporaries(dir / "a.json");
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path())) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{".a.json.short", ".a.json.toolong1", ".b.json.Xy12Zq", "a.json",
                                           ".a.json.folder"}));
    gx::replace_file_atomically(dir / "a.json", "new");
    EXPECT_EQ(test_support::read_file(dir / "a.json"), "new");
}

}  // namespace
