// Profile secrets in a real Secret Service (gnome-keyring on a private session bus).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/failure.hpp"
#include "platform/credentials.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::run_command;
using test_support::TempDir;

// Fails the test instead of skipping it. GTEST_FAIL() returns from the enclosing function, so the
// macro has to stand in the test body itself, before the first use of the keyring.
#define REQUIRE_KEYRING()                                                                  \
    do {                                                                                   \
        const char* ready = std::getenv("GANTRIX_KEYRING_READY");                          \
        if (!ready || std::string(ready) != "1") GTEST_FAIL() << "no test keyring session: run through tests/fixtures/with-keyring"; \
    } while (0)

// The -1 stands for a process that did not exit normally, such as one ended by a signal, and so
// matches no expected code.
int exit_code(const test_support::RunResult& r) { return WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1; }

// Here n counts copies, not bytes: 640 copies of a four-byte emoji are 2560 bytes in UTF-8 and
// 1280 units in UTF-16.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += s;
    return out;
}

std::string unique_id(const char* tag) { return std::string(tag) + "-" + std::to_string(getpid()); }

// What secret-tool finds for the entry, or nothing.
std::optional<std::string> lookup(const char* service, const std::string& id) {
    auto r = run_command({"secret-tool", "lookup", "service", service, "user", id});
    // Any failure of secret-tool counts as no entry; a found value comes back untrimmed, so
    // comparisons are exact.
    if (!r.exited_ok()) return std::nullopt;
    return r.out;
}

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Home {
    TempDir dir;
    fs::path store() const { return dir / "com.velmor.gantrix" / "server_profiles.json"; }
    // The secrets text is raw JSON spliced in behind the profile, so it is empty or starts with a
    // comma. Neither it nor id is escaped here; the caller passes text that is already valid
    // inside JSON.
    test_support::RunResult save(const std::string& id, const std::string& secrets) const {
        std::string profile = R"({"id":")" + id +
                              R"(","name":"n","sftp_host":"h","sftp_port":22,"sftp_username":"u",)"
                              R"("auth_method":"Password","remote_plugins_path":"/p","rcon_host":"r","rcon_port":1})";
        return invoke("save_profile", R"({"profile":)" + profile + secrets + "}");
    }
    // Goes through env so that the data root is set for the child alone. Each call is a new
    // process, so state carries over only through the store file and the keyring.
    test_support::RunResult invoke(const std::string& command, const std::string& args) const {
        return run_command({"/usr/bin/env", "XDG_DATA_HOME=" + dir.path().string(), GANTRIX_INVOKE_PATH, command, args});
    }
};

const std::string kTooLong = "Hasło jest za długie: magazyn haseł przyjmuje najwyżej 1280 jednostek UTF-16.\n";

TEST(Secrets, SaveProfileKeepsTheLimitsAndBothEntries) {
    REQUIRE_KEYRING();
    Home home;
    const std::string id = unique_id("limits");
    // Exactly at the limit: each letter is one UTF-16 unit but two UTF-8 bytes, so a limit of 1280
    // counted in bytes would refuse it.
    const std::string max_sftp = repeat("ą", 1280);
    // The same value that the JSON below spells with escapes; it ends in a quote and a backslash.
    const std::string rcon = "rcon ż 😀 \"\\";
    auto r = home.save(id, R"(,"sftpSecret":")" + max_sftp + R"(","rconSecret":"rcon ż 😀 \"\\")");
    ASSERT_EQ(exit_code(r), 0) << r.err;
    EXPECT_EQ(lookup(gx::kSftpService, id), max_sftp);
    EXPECT_EQ(lookup(gx::kRconService, id), rcon);
    const std::string stored = read_all(home.store());
    EXPECT_EQ(stored.find("ą"), std::string::npos) << "a secret reached the store file";

    // Over the limit: refused naming it; the store and both entries stay as they were.
    struct Row {
        std::string secrets;
    };
    // Each row is just over 1280 units: 1281 x 1 = 1281, 640 x 2 + 1 = 1281 and 641 x 2 = 1282.
    // The first also carries a short RCON secret, which must not be stored once the SFTP one is
    // refused.
    const Row refused[] = {
        {R"(,"sftpSecret":")" + repeat("ą", 1281) + R"(","rconSecret":"other")"},
        {R"(,"sftpSecret":")" + repeat("😀", 640) + R"(a")"},
        {R"(,"rconSecret":")" + repeat("😀", 641) + R"(")"},
    };
    for (const auto& row : refused) {
        r = home.save(id, row.secrets);
        EXPECT_EQ(exit_code(r), 1);
        EXPECT_EQ(r.err, kTooLong);
        EXPECT_EQ(read_all(home.store()), stored);
        EXPECT_EQ(lookup(gx::kSftpService, id), max_sftp);
        EXPECT_EQ(lookup(gx::kRconService, id), rcon);
    }
    // Four-byte characters count twice: 640 of them are exactly the limit.
    ASSERT_EQ(exit_code(home.save(id, R"(,"sftpSecret":")" + repeat("😀", 640) + R"(")")), 0);
    EXPECT_EQ(lookup(gx::kSftpService, id), repeat("😀", 640));
    // An RCON secret over the limit after a good SFTP one: the SFTP entry is as requested.
    r = home.save(id, R"(,"sftpSecret":"nowe","rconSecret":")" + repeat("x", 1281) + R"(")");
    // The command fails although half of it took effect, so a failed save does not mean that both
    // entries are unchanged.
    EXPECT_EQ(r.err, kTooLong);
    EXPECT_EQ(lookup(gx::kSftpService, id), "nowe");
    EXPECT_EQ(lookup(gx::kRconService, id), rcon);

    // Absent and null leave an entry; an empty text removes it, also when there is none.
    ASSERT_EQ(exit_code(home.save(id, R"(,"sftpSecret":null)")), 0);
    EXPECT_EQ(lookup(gx::kSftpService, id), "nowe");
    ASSERT_EQ(exit_code(home.save(id, R"(,"sftpSecret":"")")), 0);
    EXPECT_FALSE(lookup(gx::kSftpService, id));
    EXPECT_EQ(lookup(gx::kRconService, id), rcon);
    ASSERT_EQ(exit_code(home.save(id, R"(,"sftpSecret":"")")), 0);
    EXPECT_FALSE(lookup(gx::kSftpService, id));

    // delete_profile removes both entries.
    ASSERT_EQ(exit_code(home.save(id, R"(,"sftpSecret":"s")")), 0);
    // The RCON entry from the first save is still there and the SFTP one was just stored again, so
    // both deletions have something to remove.
    r = home.invoke("delete_profile", R"({"id":")" + id + "\"}");
    ASSERT_EQ(exit_code(r), 0) << r.err;
    EXPECT_FALSE(lookup(gx::kSftpService, id));
    EXPECT_FALSE(lookup(gx::kRconService, id));
    EXPECT_EQ(read_all(home.store()), "{\n  \"profiles\": []\n}");
    EXPECT_EQ(home.invoke("list_profiles", "{}").out, "[]\n");
}

TEST(Secrets, AnUnreadableStoreWritesNoSecret) {
    REQUIRE_KEYRING();
    Home home;
    const std::string id = unique_id("broken");
    fs::create_directories(home.store().parent_path());
    // The temporary stream closes at the end of the statement, so the save finds the complete
    // one-byte file.
    std::ofstream(home.store()) << "{";
    auto r = home.save(id, R"(,"sftpSecret":"a","rconSecret":"b")");
    EXPECT_EQ(exit_code(r), 1);
    EXPECT_EQ(r.err, "EOF while parsing an object at line 1 column 1\n");
    // The store has to be read before a secret is written; otherwise the keyring would keep
    // entries for a profile that was not saved.
    EXPECT_FALSE(lookup(gx::kSftpService, id));
    EXPECT_FALSE(lookup(gx::kRconService, id));
}

TEST(Secrets, ReadersNeverFail) {
    REQUIRE_KEYRING();
    const std::string id = unique_id("readers");
    EXPECT_FALSE(gx::sftp_secret(id));

    // The last character lies outside the Basic Multilingual Plane: four bytes in UTF-8, two units
    // in UTF-16.
    const std::string text = "Zażółć gęślą jaźń 𝄞";
    gx::set_secret(gx::kSftpService, id, text);
    EXPECT_EQ(gx::sftp_secret(id), text);
    EXPECT_FALSE(gx::rcon_secret(id));
    gx::set_secret(gx::kRconService, id, "r");
    gx::delete_secret(gx::kSftpService, id);
    EXPECT_FALSE(gx::sftp_secret(id));
    EXPECT_EQ(gx::rcon_secret(id), "r");
    // Deleting a missing entry throws, whereas saving a profile with an empty secret succeeds when
    // there is no entry.
    EXPECT_THROW(gx::delete_secret(gx::kSftpService, id), gx::Failure);
    gx::set_secret(gx::kRconService, id, "");
    EXPECT_FALSE(gx::rcon_secret(id));

    // A value that is not UTF-8 text, stored by another program, reads as nothing.
    auto r = run_command({"secret-tool", "store", "--label=x", "service", "gantrix-rcon", "user", id}, "pw\xff\xfe");
    ASSERT_TRUE(r.exited_ok()) << r.err;
    // The byte 0xFF cannot occur in UTF-8; the reader answers nothing instead of throwing.
    EXPECT_FALSE(gx::rcon_secret(id));
    // Clears the foreign entry, since the keyring outlives this test.
    gx::set_secret(gx::kRconService, id, "");

    // The user-name limit: 513 bytes are accepted, 514 refused, and reading one is nothing.
    const std::string longest(513, 'i');
    gx::set_secret(gx::kSftpService, longest, "x");
    EXPECT_EQ(gx::sftp_secret(longest), "x");
    gx::delete_secret(gx::kSftpService, longest);
    try {
        gx::set_secret(gx::kSftpService, longest + "i", "x");
        ADD_FAILURE();
    } catch (const gx::Failure& e) {
        EXPECT_STREQ(e.what(), "Identyfikator profilu jest za długi: magazyn haseł przyjmuje najwyżej 513 bajtów.");
    }
    EXPECT_FALSE(gx::sftp_secret(longest + "i"));
}

}  // namespace
