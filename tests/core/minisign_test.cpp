// Update signatures, made with the real minisign tool.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "core/failure.hpp"
#include "core/minisign.hpp"
#include "test_support/run_command.hpp"
#include "test_support/files.hpp"
#include "test_support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) { return test_support::read_file(p); }

// The -w0 option turns off line wrapping, so the result is one line without breaks, whatever the
// input's length.
std::string base64(const std::string& bytes) {
    auto r = test_support::run_command({"base64", "-w0"}, bytes);
    return r.out;
}

struct Keys {
    fs::path pub, sec;
};

// The -W option creates the key pair without a password, so neither this call nor later signing
// stops at a prompt.
Keys make_keys(const test_support::TempDir& dir, const std::string& name) {
    Keys k{dir / (name + ".pub"), dir / (name + ".key")};
    auto r = test_support::run_command({"minisign", "-G", "-W", "-p", k.pub.string(), "-s", k.sec.string()});
    EXPECT_TRUE(r.exited_ok()) << r.err;
    return k;
}

std::string sign(const Keys& k, const fs::path& file, bool legacy) {
    std::vector<std::string> argv{"minisign", "-S", "-s", k.sec.string(), "-m", file.string(), "-t", "release 2.0.0"};
    if (legacy) argv.push_back("-l");
    auto r = test_support::run_command(argv);
    EXPECT_TRUE(r.exited_ok()) << r.err;
    return base64(read(file.string() + ".minisig"));
}

// An empty string means that the signature was accepted; otherwise the text of the failure comes
// back.
std::string failure_of(const std::string& data, const std::string& key, const std::string& sig) {
    try {
        gx::verify_minisign(data, key, sig);
        return "";
    } catch (const gx::Failure& e) {
        return e.what();
    }
}

TEST(Minisign, VerifiesTheToolsSignaturesAndRefusesEverythingElse) {
    if (!fs::exists("/usr/bin/minisign")) GTEST_FAIL() << "/usr/bin/minisign is not installed (scripts/install-deps installs it)";
    test_support::TempDir dir;
    Keys release = make_keys(dir, "release");
    Keys other = make_keys(dir, "other");
    std::string data = "#!/bin/sh\necho installer\n";
    std::ofstream(dir / "installer", std::ios::binary) << data;
    std::string key = base64(read(release.pub));

    std::string prehashed = sign(release, dir / "installer", false);
    std::string legacy = sign(release, dir / "installer", true);
    // This has to stand between the two signing calls around it: the file now holds the legacy
    // signature by the release key, and signing with the other key overwrites it.
    std::string minisig = read(dir / "installer.minisig");
    std::string by_other = sign(other, dir / "installer", false);

    EXPECT_EQ(failure_of(data, key, prehashed), "");
    EXPECT_EQ(failure_of(data, key, legacy), "");

    // A tampered trusted comment keeps the file signature but breaks the global one.
    std::string changed = minisig;
    // Both texts are 13 characters long and nothing else changes, so the signature lines stay
    // intact and only the check of the trusted comment can fail.
    changed.replace(changed.find("release 2.0.0"), 13, "release 9.9.9");
    struct Row {
        const char* name;
        std::string data, sig;
        const char* error;
    };
    // Both signature kinds get a row with changed data, since they are checked over different
    // input. The row for another key uses untouched data, so the key mismatch is the only thing
    // wrong.
    const Row rows[] = {
        {"tampered file", data + " ", legacy, "the signature does not match the file"},
        {"tampered file (prehashed)", "x" + data, prehashed, "the signature does not match the file"},
        {"another key", data, by_other, "the signature was made with another key"},
        {"tampered trusted comment", data, base64(changed), "the trusted comment of the signature does not match"},
        {"no signature", data, "", "the signature is not valid minisign text"},
        {"not Base64", data, "@@@@", "the signature is not valid minisign text"},
        {"two lines only", data, base64("untrusted comment: x\nRWQ=\n"), "the signature is not valid minisign text"},
    };
    for (const auto& row : rows) EXPECT_EQ(failure_of(row.data, key, row.sig), row.error) << row.name;
    // The data and signature are the pair accepted above, so the failure can come only from the
    // key text.
    EXPECT_EQ(failure_of(data, "not a key", legacy), "the update public key is not valid");
}

}  // namespace
