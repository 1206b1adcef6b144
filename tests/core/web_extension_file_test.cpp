#include "host/web_extension_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_support/files.hpp"
#include "test_support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

mode_t mode_of(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

ino_t inode_of(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_ino;
}

TEST(WebExtensionFile, TheHeldModuleIsAWebProcessModule) {
    auto module = gx::host::web_extension_module();
    ASSERT_GT(module.size(), 1000u);
    EXPECT_EQ(module.substr(0, 4), std::string_view("\x7f" "ELF", 4));
    EXPECT_NE(module.find("webkit_web_extension_initialize"), std::string_view::npos);
}

TEST(WebExtensionFile, WrittenOnceRewrittenWhenItDiffersInAFolderOfItsOwn) {
    test_support::TempDir tmp;
    auto dir = tmp / "cache" / "web-extension";
    auto file = dir / "libgantrix-web.so";

    ASSERT_EQ(gx::host::place_web_extension(dir, "first"), dir);
    EXPECT_EQ(test_support::read_file(file), "first");
    EXPECT_EQ(mode_of(dir), 0700u);

    // The same bytes: the file is left as it is.
    auto before = inode_of(file);
    ASSERT_EQ(gx::host::place_web_extension(dir, "first"), dir);
    EXPECT_EQ(inode_of(file), before);

    // Other bytes (another build, or a file cut short): replaced whole.
    test_support::write_file(file, "fir");
    ASSERT_EQ(gx::host::place_web_extension(dir, "second"), dir);
    EXPECT_EQ(test_support::read_file(file), "second");

    // A folder others may write to is made this user's alone first.
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    ASSERT_EQ(gx::host::place_web_extension(dir, "second"), dir);
    EXPECT_EQ(mode_of(dir), 0700u);
}

TEST(WebExtensionFile, NoFolderOfItsOwnNoModule) {
    test_support::TempDir tmp;
    // A file in the folder's place, and a link to another folder: neither is used.
    test_support::write_file(tmp / "file", "x");
    EXPECT_EQ(gx::host::place_web_extension(tmp / "file", "m"), std::nullopt);
    fs::create_directories(tmp / "elsewhere");
    fs::create_directory_symlink(tmp / "elsewhere", tmp / "link");
    EXPECT_EQ(gx::host::place_web_extension(tmp / "link", "m"), std::nullopt);
    EXPECT_FALSE(fs::exists(tmp / "elsewhere" / "libgantrix-web.so"));
    EXPECT_EQ(test_support::read_file(tmp / "file"), "x");
}

}  // namespace
