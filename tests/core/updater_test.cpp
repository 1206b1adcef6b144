// The updater: versions, the release manifest, and a signed download from a loopback server.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "core/failure.hpp"
#include "updater/updater.hpp"
#include "test_support/fixture_process.hpp"
#include "test_support/paths.hpp"
#include "test_support/run_command.hpp"
#include "test_support/files.hpp"
#include "test_support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using gx::Json;

std::string read(const fs::path& p) { return test_support::read_file(p); }

// The key and signature files are encoded whole, and -w0 keeps the result on one line.
std::string base64_file(const fs::path& p) { return test_support::run_command({"base64", "-w0", p.string()}).out; }

TEST(Updater, VersionOrder) {
    struct Row {
        const char* a;
        const char* b;
        // Compared for equality, so compare_versions has to return exactly -1, 0 or 1, not just a
        // value of the right sign.
        int order;
    };
    // Parts compare as numbers: 1.0.10 is above 1.0.9, and beta.2 is below beta.10, where text
    // order would say the opposite. A pre-release sorts below its own release but above earlier
    // ones, and build metadata after "+" does not count.
    const Row rows[] = {
        {"1.0.1", "1.0.1", 0},  {"1.0.2", "1.0.1", 1},      {"1.0.10", "1.0.9", 1},  {"2.0.0", "1.99.99", 1},
        {"1.0.1", "1.1.0", -1}, {"1.0.1-beta", "1.0.1", -1}, {"1.0.2-beta", "1.0.1", 1},
        {"1.0.1-beta.2", "1.0.1-beta.10", -1}, {"1.0.1-alpha", "1.0.1-beta", -1}, {"1.0.1+build5", "1.0.1", 0},
    };
    for (const auto& r : rows) EXPECT_EQ(gx::updater::compare_versions(r.a, r.b), r.order) << r.a << " vs " << r.b;
    for (const char* bad : {"", "1", "1.0", "1.0.x", "1..0", "a.b.c", "1.0.1-"}) {
        EXPECT_THROW(gx::updater::compare_versions(bad, "1.0.0"), gx::Failure) << bad;
    }
}

TEST(Updater, ReleaseManifest) {
    // Both arguments are spliced in unescaped, so platforms must itself be JSON.
    auto manifest = [](const std::string& version, const std::string& platforms) {
        return R"({"version":")" + version + R"(","notes":"Poprawki","pub_date":"2026-12-01T10:00:00Z","platforms":)" +
               platforms + "}";
    };
    const std::string entry = R"({"linux-x86_64":{"url":"https://h/x.run","signature":"c2ln"}})";
    // A release that is not newer is an empty result, not a failure; only a manifest that cannot
    // be used throws.
    EXPECT_FALSE(gx::updater::read_release_manifest(manifest("1.0.1", entry), "1.0.1")) << "not newer";
    EXPECT_FALSE(gx::updater::read_release_manifest(manifest("1.0.0", entry), "1.0.1")) << "older";
    // The leading "v" is dropped: "v1.2.0" is offered as "1.2.0".
    auto offer = gx::updater::read_release_manifest(manifest("v1.2.0", entry), "1.0.1");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->version, "1.2.0");
    EXPECT_EQ(offer->body, "Poprawki");
    EXPECT_EQ(offer->url, "https://h/x.run");
    EXPECT_EQ(offer->signature, "c2ln");
    EXPECT_EQ(offer->date, "2026-12-01T10:00:00Z");

    // Returns an empty string when nothing is thrown, so a missing failure shows up as a mismatch
    // with the expected message.
    auto failure = [](const std::string& text) {
        try {
            gx::updater::read_release_manifest(text, "1.0.1");
            return std::string();
        } catch (const gx::Failure& e) {
            return std::string(e.what());
        }
    };
    EXPECT_EQ(failure("{"), "the release manifest is not valid JSON");
    EXPECT_EQ(failure("{}"), "the release manifest has no version");
    // The version is newer than 1.0.1, so the missing platform decides the outcome rather than the
    // age.
    EXPECT_EQ(failure(manifest("2.0.0", R"({"windows-x86_64":{"url":"https://h/x.exe","signature":"s"}})")),
              "the release has no installer for linux-x86_64");
    EXPECT_EQ(failure(manifest("nonsense", entry)), "invalid version 'nonsense'");
}

// Plays the publisher: a web root with an installer, two key pairs and an HTTPS server on
// loopback. The updater is given just the "release" public key; "other" exists to make real
// signatures by the wrong key.
struct Release {
    // Declared before the server because members are destroyed in reverse order: the server object
    // goes first, then the folder it serves from.
    test_support::TempDir dir;
    std::unique_ptr<test_support::FixtureProcess> server;
    std::string pubkey;
    std::string installer = "#!/bin/sh\necho installed\n";

    Release() {
        fs::create_directories(dir / "www");
        std::ofstream(dir / "www/installer.run", std::ios::binary) << installer;
        for (const char* name : {"release", "other"}) {
            // -W makes a key without a password, so neither this command nor the later signing
            // stops at a prompt.
            auto r = test_support::run_command({"minisign", "-G", "-W", "-p", (dir / (std::string(name) + ".pub")).string(),
                                                "-s", (dir / (std::string(name) + ".key")).string()});
            // The ASSERT macros return from the function, which a constructor does not allow, so
            // this check is non-fatal.
            EXPECT_TRUE(r.exited_ok()) << r.err;
        }
        pubkey = base64_file(dir / "release.pub");
        // Port 0 lets the system pick a free port; url() asks the running server which one it got.
        server = std::make_unique<test_support::FixtureProcess>(std::vector<std::string>{
            (test_support::fixtures_dir() / "https_server.py").string(), "--certs", (dir / "certs").string(), "--root",
            (dir / "www").string(), "--log", (dir / "requests.log").string(), "--port", "0"});
    }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(server->port()) + path; }
    std::string ca() const { return (dir / "certs/ca.pem").string(); }
    // minisign writes the signature beside the file as .minisig, and signing again with another
    // key replaces it. Returning the encoded contents lets a test hold both signatures at once.
    std::string sign(const std::string& key, const std::string& file) {
        auto r = test_support::run_command({"minisign", "-S", "-s", (dir / (key + ".key")).string(), "-m",
                                            (dir / "www" / file).string()});
        EXPECT_TRUE(r.exited_ok()) << r.err;
        return base64_file(dir / "www" / (file + ".minisig"));
    }
    gx::updater::UpdateOffer offer(const std::string& signature) const {
        gx::updater::UpdateOffer o;
        o.version = "2.0.0";
        o.url = url("/installer.run");
        o.signature = signature;
        return o;
    }
};

TEST(Updater, InstallsOnlyWhatTheReleaseKeySigned) {
    // Checked before Release is built, since its constructor already runs minisign. Failing
    // instead of skipping keeps a machine without the tool from passing unnoticed.
    if (!fs::exists("/usr/bin/minisign")) GTEST_FAIL() << "/usr/bin/minisign is not installed (scripts/install-deps installs it)";
    Release release;
    std::string good = release.sign("release", "installer.run");
    std::string by_other = release.sign("other", "installer.run");

    std::vector<Json> events;
    auto path = gx::updater::download_verified(release.offer(good), release.pubkey, release.dir / "updates", release.ca(),
                                            [&](const Json& e) { events.push_back(e); });
    EXPECT_EQ(read(path), release.installer);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    // Started, at least one Progress and Finished. Fatal, because front() and back() need a
    // non-empty vector.
    ASSERT_GE(events.size(), 3u);
    // Compares the serialized text, so key order counts too. The installer is 25 bytes, hence a
    // contentLength of 25.
    EXPECT_EQ(events.front().dump(), R"({"event":"Started","data":{"contentLength":)" + std::to_string(release.installer.size()) + "}}");
    EXPECT_EQ(events.back().dump(), R"({"event":"Finished"})");
    // The number of chunks is left open; their lengths just have to add up to the same 25 bytes.
    std::size_t total = 0;
    for (const auto& e : events) {
        if (e["event"] == "Progress") total += e["data"]["chunkLength"].get<std::size_t>();
    }
    EXPECT_EQ(total, release.installer.size());

    auto refused = [&](const std::string& signature) {
        // Cleared before each attempt, so finding no folder afterwards proves that this call
        // created none.
        fs::remove_all(release.dir / "refused");
        try {
            gx::updater::download_verified(release.offer(signature), release.pubkey, release.dir / "refused", release.ca(),
                                        [](const Json&) {});
            return std::string();
        } catch (const gx::Failure& e) {
            EXPECT_FALSE(fs::exists(release.dir / "refused")) << "nothing is written for a refused release";
            return std::string(e.what());
        }
    };
    // This signature is genuine and covers the same bytes, so the key is the one thing wrong with
    // it.
    EXPECT_EQ(refused(by_other), "the signature was made with another key");
    EXPECT_EQ(refused(""), "the release has no signature");
    // The artefact changed after signing.
    std::ofstream(release.dir / "www/installer.run", std::ios::binary | std::ios::app) << "rm -rf /\n";
    // The signature covers the original 25 bytes while the server now sends 34, so the right key
    // is not enough. It runs last because the served file stays changed.
    EXPECT_EQ(refused(good), "the signature does not match the file");
}

TEST(Updater, ChecksTheConfiguredEndpoint) {
    Release release;
    // The temporary stream closes at the end of the statement, so the manifest is complete on disk
    // before it is requested.
    std::ofstream(release.dir / "www/latest.json")
        << R"({"version":"1.1.0","notes":"","platforms":{"linux-x86_64":{"url":"https://x/i.run","signature":"cw=="}}})";
    auto offer = gx::updater::check_for_update(release.url("/latest.json"), "1.0.1", release.ca());
    ASSERT_TRUE(offer);
    // The rid is the handle under which pending_update finds this offer again.
    EXPECT_GT(offer->rid, 0);
    EXPECT_TRUE(gx::updater::pending_update(offer->rid));
    // The same manifest gives no offer once 1.1.0 is the running version.
    EXPECT_FALSE(gx::updater::check_for_update(release.url("/latest.json"), "1.1.0", release.ca()));
    try {
        gx::updater::check_for_update(release.url("/missing.json"), "1.0.1", release.ca());
        // Reached just when the missing manifest raises no failure.
        ADD_FAILURE();
    } catch (const gx::Failure& e) {
        EXPECT_STREQ(e.what(), "could not fetch the release manifest: HTTP 404");
    }
    // Without the test CA the server is not trusted.
    EXPECT_THROW(gx::updater::check_for_update(release.url("/latest.json"), "1.0.1", ""), gx::Failure);
}

}  // namespace
