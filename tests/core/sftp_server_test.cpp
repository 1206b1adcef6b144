// The file commands end to end through the invoke executable, against a throwaway
// OpenSSH sshd on loopback (root only), and against a server that never speaks.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/json.hpp"
#include "test_support/files.hpp"
#include "test_support/fixture_process.hpp"
#include "test_support/paths.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"
#include "test_support/time_scale.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using gx::Json;

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void write_all(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

bool keyring_ready() {
    const char* ready = std::getenv("GANTRIX_KEYRING_READY");
    return ready && std::string(ready) == "1";
}

struct Answer {
    bool ok;
    std::string text;  // stdout on success, the error text otherwise
};

// One data root (profile store, known-hosts record) per test.
struct Home {
    test_support::TempDir dir;
    Answer run(const std::string& cmd, const Json& args, std::chrono::milliseconds limit = test_support::scaled(30s)) const {
        auto r = test_support::run_command(
            {"/usr/bin/env", "XDG_DATA_HOME=" + dir.path().string(), GANTRIX_INVOKE_PATH, cmd, args.dump()}, "", limit);
        bool ok = !r.timed_out && WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0;
        std::string text = ok ? r.out : r.out + r.err;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return {ok, r.timed_out ? "<timed out>" : text};
    }
    // Starts the command in a process group of its own, to be killed in the middle; answers its id.
    pid_t start(const std::string& cmd, const Json& args) const {
        const std::string env = "XDG_DATA_HOME=" + dir.path().string();
        const std::string text = args.dump();
        pid_t child = fork();
        if (child == 0) {
            setpgid(0, 0);
            execl("/usr/bin/env", "env", env.c_str(), GANTRIX_INVOKE_PATH, cmd.c_str(), text.c_str(), nullptr);
            _exit(127);
        }
        return child;
    }
    fs::path known_hosts() const { return dir.path() / "com.velmor.gantrix" / "ssh_known_hosts.json"; }
    void save(const Json& profile, const Json& sftp_secret = nullptr) const {
        Answer a = run("save_profile", Json{{"profile", profile}, {"sftpSecret", sftp_secret}, {"rconSecret", nullptr}});
        ASSERT_TRUE(a.ok) << a.text;
    }
};

Json profile(const std::string& id, std::uint16_t port, const std::string& user, const std::string& auth,
             const Json& key_path, const std::string& plugins = "/plugins", const std::string& host = "127.0.0.1") {
    return Json{{"id", id},
                {"name", "Test"},
                {"sftp_host", host},
                {"sftp_port", port},
                {"sftp_username", user},
                {"auth_method", auth},
                {"private_key_path", key_path},
                {"remote_plugins_path", plugins},
                {"rcon_host", ""},
                {"rcon_port", 0},
                {"kind", "Remote"},
                {"local_path", nullptr}};
}

Json ok_json(const Answer& a) {
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? Json::parse(a.text) : Json();
}

class SshServer : public ::testing::Test {
protected:
    static inline test_support::FixtureProcess* fixture = nullptr;
    static inline Json info;

    static void SetUpTestSuite() {
        if (geteuid() != 0 || !fs::exists("/usr/sbin/sshd")) return;
        fixture = new test_support::FixtureProcess(
            {"/usr/bin/python3", (test_support::fixtures_dir() / "sshd.py").string(), "--port", "0"});
        info = Json::parse(fixture->wait_line(0));
    }
    static void TearDownTestSuite() {
        delete fixture;
        fixture = nullptr;
    }
    void SetUp() override {
        if (!fixture) GTEST_FAIL() << "the sshd fixture needs root and /usr/sbin/sshd (./test runs as root after scripts/install-deps)";
        // A folder of this test's own in the test user's home, owned by that user.
        passwd* pw = getpwnam(info["user"].get<std::string>().c_str());
        ASSERT_NE(pw, nullptr);
        work = fs::path(info["home"].get<std::string>()) /
               ("t-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work);
        ASSERT_EQ(chown(work.c_str(), pw->pw_uid, pw->pw_gid), 0);
        uid = pw->pw_uid;
        gid = pw->pw_gid;
    }
    void TearDown() override {
        if (!work.empty()) fs::remove_all(work);
    }
    std::uint16_t port() const { return static_cast<std::uint16_t>(info["port"].get<int>()); }
    std::string user() const { return info["user"]; }
    std::string key(const char* name) const { return info["keys"][name]["private"]; }
    // A profile logging in with the unencrypted ed25519 key (no secret needed).
    Json key_profile(const std::string& id, const std::string& plugins = "/plugins") const {
        return profile(id, port(), user(), "PrivateKey", key("ed25519"), plugins);
    }
    void own(const fs::path& p) const { ASSERT_EQ(lchown(p.c_str(), uid, gid), 0); }
    // The key profile of a server in `srv`, reached over SFTP or as a Local folder.
    Json srv_profile(const fs::path& srv, bool remote) const {
        Json p = key_profile("p", (srv / "plugins").string());
        if (!remote) {
            p["kind"] = "Local";
            p["local_path"] = srv.string();
        }
        return p;
    }

    fs::path work;
    uid_t uid = 0;
    gid_t gid = 0;
};

TEST_F(SshServer, ListingReadingAndWriting) {
    Home home;
    home.save(key_profile("k"));
    const std::string w = work.string();
    fs::create_directories(work / "A");
    fs::create_directories(work / "a");
    write_all(work / "b.yml", "bee");
    write_all(work / "Z.yml", "zed");
    fs::create_symlink(work / "A", work / "link-to-A");

    Json list = ok_json(home.run("sftp_list_dir", {{"profileId", "k"}, {"path", w}}));
    std::vector<std::string> names;
    for (const Json& e : list) names.push_back(e["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "a", "Z.yml", "b.yml", "link-to-A"}));
    EXPECT_EQ(list[0]["path"], w + "/A");
    EXPECT_EQ(list[0]["is_dir"], true);
    EXPECT_EQ(list[2]["size"], 3);
    EXPECT_EQ(list[4]["is_dir"], false);
    EXPECT_EQ(list[0].dump().substr(0, 8), R"({"name":)");
    Json slash = ok_json(home.run("sftp_list_dir", {{"profileId", "k"}, {"path", w + "/"}}));
    EXPECT_EQ(slash[0]["path"], w + "/A");
    Json empty = ok_json(home.run("sftp_list_dir", {{"profileId", "k"}, {"path", w + "/a"}}));
    EXPECT_EQ(empty, Json::array());
    Answer missing = home.run("sftp_list_dir", {{"profileId", "k"}, {"path", w + "/nope"}});
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.text, "No such file: " + w + "/nope");

    // Text: written exactly, read back; an empty text; a missing folder is not created.
    const std::string text = "klucz: \"zażółć\"\r\n\xEF\xBB\xBFkoniec";
    EXPECT_EQ(ok_json(home.run("sftp_write_file", {{"profileId", "k"}, {"path", w + "/c.yml"}, {"contents", text}})), nullptr);
    EXPECT_EQ(read_all(work / "c.yml"), text);
    EXPECT_EQ(ok_json(home.run("sftp_read_file", {{"profileId", "k"}, {"path", w + "/c.yml"}})), text);
    EXPECT_EQ(ok_json(home.run("sftp_write_file", {{"profileId", "k"}, {"path", w + "/c.yml"}, {"contents", ""}})), nullptr);
    EXPECT_EQ(read_all(work / "c.yml"), "");
    EXPECT_EQ(ok_json(home.run("sftp_read_file", {{"profileId", "k"}, {"path", w + "/c.yml"}})), "");
    Answer no_folder = home.run("sftp_write_file", {{"profileId", "k"}, {"path", w + "/new/c.yml"}, {"contents", "x"}});
    EXPECT_EQ(no_folder.text, "No such file: " + w + "/new/c.yml");
    EXPECT_FALSE(fs::exists(work / "new"));
    write_all(work / "bin.yml", std::string("a\xff\xfe", 3));
    Answer bad = home.run("sftp_read_file", {{"profileId", "k"}, {"path", w + "/bin.yml"}});
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.text, "stream did not contain valid UTF-8");
    Answer folder = home.run("sftp_read_file", {{"profileId", "k"}, {"path", w + "/A"}});
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(folder.text, w + "/A: Is a directory");

    // A replaced file keeps its permissions, and no temporary file is left beside it.
    write_all(work / "perm.yml", "old");
    own(work / "perm.yml");
    fs::permissions(work / "perm.yml", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(home.run("sftp_write_file", {{"profileId", "k"}, {"path", w + "/perm.yml"}, {"contents", "new"}}).ok);
    EXPECT_EQ(read_all(work / "perm.yml"), "new");
    EXPECT_EQ(fs::status(work / "perm.yml").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    for (const auto& e : fs::directory_iterator(work))
        EXPECT_EQ(e.path().filename().string().find(".gantrix-"), std::string::npos) << e.path();

    // A file reached through a link is written through it; the link stays a link.
    write_all(work / "real.yml", "old");
    own(work / "real.yml");
    fs::create_symlink(work / "real.yml", work / "via.yml");
    own(work / "via.yml");
    EXPECT_TRUE(home.run("sftp_write_file", {{"profileId", "k"}, {"path", w + "/via.yml"}, {"contents", "through"}}).ok);
    EXPECT_TRUE(fs::is_symlink(work / "via.yml"));
    EXPECT_EQ(read_all(work / "real.yml"), "through");
}

// What is no file to read, or too large to answer, is refused before a byte is read, with one text
// over SFTP and in a Local server folder.
TEST_F(SshServer, FifosDevicesAndLargeFilesAreRefusedAlikeOverSftpAndLocally) {
    Home home;
    home.save(key_profile("k"));
    Json local = key_profile("local");
    local["kind"] = "Local";
    local["local_path"] = work.string();
    home.save(local);
    // 300 MB that take no room on disk, a FIFO nothing writes to, a socket and a device.
    {
        std::ofstream(work / "big.bin").close();
        fs::resize_file(work / "big.bin", 300ull << 20);
    }
    ASSERT_EQ(::mkfifo((work / "pipe").c_str(), 0644), 0);
    const int sock = test_support::bind_unix_socket(work / "sock");
    ASSERT_GE(sock, 0);
    ASSERT_EQ(::mknod((work / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    write_all(work / "small.yml", "a: 1");
    for (const char* name : {"big.bin", "pipe", "sock", "null", "small.yml"}) own(work / name);

    const std::string too_large = "Plik jest za duży (ponad 256 MB).";
    const std::string not_a_file = "To nie jest zwykły plik (potok, gniazdo albo urządzenie) - nic nie odczytano.";
    struct Row {
        const char* name;
        std::string text;  // the refusal; empty: read
    };
    const std::vector<Row> rows = {
        {"big.bin", too_large}, {"pipe", not_a_file}, {"sock", not_a_file}, {"null", not_a_file}, {"small.yml", ""},
    };
    for (const char* profile_id : {"k", "local"}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(profile_id) + " " + row.name);
            const std::string path = (work / row.name).string();
            Answer text = home.run("sftp_read_file", {{"profileId", profile_id}, {"path", path}});
            Answer bytes = home.run("sftp_read_bytes", {{"profileId", profile_id}, {"remotePath", path}});
            if (row.text.empty()) {
                EXPECT_EQ(ok_json(text), "a: 1");
                EXPECT_EQ(ok_json(bytes), "YTogMQ==");
            } else {
                EXPECT_FALSE(text.ok);
                EXPECT_EQ(text.text, row.text);
                EXPECT_FALSE(bytes.ok);
                EXPECT_EQ(bytes.text, row.text);
            }
        }
        // A download goes to a file, not into memory: no cap, but only a regular file.
        Answer fifo = home.run("sftp_download_file", {{"profileId", profile_id}, {"remotePath", (work / "pipe").string()},
                                                     {"localPath", (home.dir / "down.bin").string()}});
        EXPECT_EQ(fifo.text, not_a_file);
        EXPECT_FALSE(fs::exists(home.dir / "down.bin"));
    }
    ::close(sock);
}

TEST_F(SshServer, BytesTransfersAndJars) {
    Home home;
    home.save(key_profile("k", work.string() + "/plugins/"));
    const std::string w = work.string();
    std::string bytes;
    for (int i = 0; i < 60000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
    write_all(work / "data.bin", bytes);

    // Read as Base64, write back under missing folders, compare.
    Json b64 = ok_json(home.run("sftp_read_bytes", {{"profileId", "k"}, {"remotePath", w + "/data.bin"}}));
    ASSERT_TRUE(b64.is_string());
    EXPECT_EQ(b64.get<std::string>().size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_TRUE(home.run("sftp_write_bytes", {{"profileId", "k"}, {"remotePath", w + "/Shop/data/x.bin"}, {"dataBase64", b64}}).ok);
    EXPECT_EQ(read_all(work / "Shop/data/x.bin"), bytes);
    write_all(work / "empty.bin", "");
    EXPECT_EQ(ok_json(home.run("sftp_read_bytes", {{"profileId", "k"}, {"remotePath", w + "/empty.bin"}})), "");

    // Bad Base64 is refused before the profile is looked up, and nothing is written.
    Answer first = home.run("sftp_write_bytes", {{"profileId", "nobody"}, {"remotePath", w + "/y.bin"}, {"dataBase64", "QUJD\n"}});
    EXPECT_EQ(first.text, "Invalid symbol 10, offset 4.");
    EXPECT_FALSE(fs::exists(work / "y.bin"));

    // A prefix that is a file: no folder is made and the open's error is the answer.
    write_all(work / "plain", "x");
    own(work / "plain");
    Answer through_file = home.run("sftp_write_bytes", {{"profileId", "k"}, {"remotePath", w + "/plain/x.bin"}, {"dataBase64", "QUJD"}});
    EXPECT_FALSE(through_file.ok);
    EXPECT_TRUE(fs::is_regular_file(work / "plain"));

    // Delete.
    EXPECT_TRUE(home.run("sftp_delete_file", {{"profileId", "k"}, {"remotePath", w + "/empty.bin"}}).ok);
    EXPECT_FALSE(fs::exists(work / "empty.bin"));
    EXPECT_EQ(home.run("sftp_delete_file", {{"profileId", "k"}, {"remotePath", w + "/empty.bin"}}).text,
              "No such file: " + w + "/empty.bin");
    Answer dir = home.run("sftp_delete_file", {{"profileId", "k"}, {"remotePath", w + "/Shop"}});
    EXPECT_FALSE(dir.ok);
    EXPECT_TRUE(fs::exists(work / "Shop"));

    // Download: overwrites; a missing local folder answers the system's text.
    test_support::TempDir local;
    write_all(local / "got.bin", "older and longer content");
    EXPECT_TRUE(home.run("sftp_download_file", {{"profileId", "k"}, {"remotePath", w + "/data.bin"}, {"localPath", (local / "got.bin").string()}}).ok);
    EXPECT_EQ(read_all(local / "got.bin"), bytes);
    EXPECT_EQ(home.run("sftp_download_file", {{"profileId", "k"}, {"remotePath", w + "/data.bin"}, {"localPath", (local / "no/got.bin").string()}}).text,
              "No such file or directory");

    // Upload: into an existing folder; a missing server folder is not created.
    write_all(local / "up.txt", "uploaded");
    EXPECT_TRUE(home.run("sftp_upload_local_file", {{"profileId", "k"}, {"localPath", (local / "up.txt").string()}, {"remotePath", w + "/up.txt"}}).ok);
    EXPECT_EQ(read_all(work / "up.txt"), "uploaded");
    Answer no_dir = home.run("sftp_upload_local_file", {{"profileId", "k"}, {"localPath", (local / "up.txt").string()}, {"remotePath", w + "/none/up.txt"}});
    EXPECT_EQ(no_dir.text, "No such file: " + w + "/none/up.txt");
    // Many write and read requests: a file over ten times the request size, there and back.
    std::string large;
    for (int i = 0; i < 3'000'017; ++i) large.push_back(static_cast<char>((i * 31 + i / 977) % 256));
    write_all(local / "large.bin", large);
    EXPECT_TRUE(home.run("sftp_upload_local_file", {{"profileId", "k"}, {"localPath", (local / "large.bin").string()}, {"remotePath", w + "/large.bin"}}).ok);
    EXPECT_EQ(read_all(work / "large.bin"), large);
    EXPECT_TRUE(home.run("sftp_download_file", {{"profileId", "k"}, {"remotePath", w + "/large.bin"}, {"localPath", (local / "back.bin").string()}}).ok);
    EXPECT_EQ(read_all(local / "back.bin"), large);
    // A zero-byte file downloads as an empty file over an older one.
    write_all(work / "zero.bin", "");
    EXPECT_TRUE(home.run("sftp_download_file", {{"profileId", "k"}, {"remotePath", w + "/zero.bin"}, {"localPath", (local / "back.bin").string()}}).ok);
    EXPECT_EQ(read_all(local / "back.bin"), "");
    EXPECT_EQ(home.run("sftp_upload_local_file", {{"profileId", "k"}, {"localPath", (local / "absent").string()}, {"remotePath", w + "/u"}}).text,
              "No such file or directory");

    // Embedded jar: the plugins folder with its trailing slash dropped.
    Answer no_plugins = home.run("sftp_upload_embedded_jar", {{"profileId", "k"}, {"pluginId", "core"}});
    EXPECT_EQ(no_plugins.text, "No such file: " + w + "/plugins/tessarin-core-1.0-SNAPSHOT.jar");
    fs::create_directories(work / "plugins");
    own(work / "plugins");
    Json target = ok_json(home.run("sftp_upload_embedded_jar", {{"profileId", "k"}, {"pluginId", "core"}}));
    EXPECT_EQ(target, w + "/plugins/tessarin-core-1.0-SNAPSHOT.jar");
    EXPECT_EQ(read_all(work / "plugins/tessarin-core-1.0-SNAPSHOT.jar").substr(0, 2), "PK");
    EXPECT_EQ(home.run("sftp_upload_embedded_jar", {{"profileId", "nobody"}, {"pluginId", "nope"}}).text,
              "Brak wbudowanego jara dla pluginu 'nope' w tej appce.");
}

TEST_F(SshServer, KnownHostsRecord) {
    Home home;
    home.save(key_profile("k"));
    const Json list_args{{"profileId", "k"}, {"path", work.string()}};
    ASSERT_TRUE(home.run("sftp_list_dir", list_args).ok);
    Json record = Json::parse(read_all(home.known_hosts()));
    ASSERT_EQ(record["hosts"].size(), 1u);
    EXPECT_EQ(record["hosts"][0]["host"], "127.0.0.1");
    EXPECT_EQ(record["hosts"][0]["port"], port());
    EXPECT_EQ(record["hosts"][0]["type"].get<std::string>() + " " + record["hosts"][0]["key"].get<std::string>(),
              info["host_public_key"]);
    const std::string first = read_all(home.known_hosts());
    ASSERT_TRUE(home.run("sftp_list_dir", list_args).ok);
    EXPECT_EQ(read_all(home.known_hosts()), first);

    // The same server under another host text is a second entry.
    home.save(profile("k2", port(), user(), "PrivateKey", key("ed25519"), "/plugins", "localhost"));
    Answer by_name = home.run("sftp_list_dir", {{"profileId", "k2"}, {"path", work.string()}});
    if (by_name.ok) {
        EXPECT_EQ(Json::parse(read_all(home.known_hosts()))["hosts"].size(), 2u);
    }

    // A changed key is refused and the record is left as it was.
    Json changed = Json::parse(first);
    changed["hosts"][0]["key"] = "AAAAC3NzaC1lZDI1NTE5AAAAIOv1lVnXYyXnHYN8a5NNY4UzYBMk8nTQh0HVHnhhE7l3";
    const std::string changed_text = changed.dump(2) + "\n";
    write_all(home.known_hosts(), changed_text);
    Answer refused = home.run("sftp_list_dir", list_args);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text.rfind("SSH connect failed: the host key of 127.0.0.1:" + std::to_string(port()), 0), 0u) << refused.text;
    EXPECT_EQ(read_all(home.known_hosts()), changed_text);

    // A corrupt or unreadable record refuses to connect and is not replaced.
    for (const std::string& bad : {std::string("{\"hosts\": [{\"host\": 1}]}"), std::string("not json"), std::string("")}) {
        write_all(home.known_hosts(), bad);
        Answer corrupt = home.run("sftp_list_dir", list_args);
        EXPECT_FALSE(corrupt.ok);
        EXPECT_EQ(corrupt.text.rfind("SSH connect failed: the known-hosts record ", 0), 0u) << corrupt.text;
        EXPECT_EQ(read_all(home.known_hosts()), bad);
    }
}

TEST_F(SshServer, KeyLogInErrors) {
    Home home;
    const Json args{{"profileId", "x"}, {"path", work.string()}};
    struct Row {
        const char* name;
        Json key_path;
        std::string prefix;
    };
    const Row rows[] = {
        {"no path", nullptr, "No private key path configured for this profile"},
        {"empty path", "", "Failed to load private key: "},
        {"missing file", (work / "absent").string(), "Failed to load private key: "},
        {"not a key", (test_support::fixtures_dir() / "sshd.py").string(), "Failed to load private key: "},
    };
    for (const Row& row : rows) {
        home.save(profile("x", port(), user(), "PrivateKey", row.key_path));
        Answer a = home.run("sftp_list_dir", args);
        EXPECT_FALSE(a.ok) << row.name;
        EXPECT_EQ(a.text.rfind(row.prefix, 0), 0u) << row.name << ": " << a.text;
    }
    // The other key formats; the encrypted PEM key needs its passphrase.
    home.save(profile("x", port(), user(), "PrivateKey", key("pkcs8")));
    EXPECT_TRUE(home.run("sftp_list_dir", args).ok);
    if (!keyring_ready()) {
        home.save(profile("x", port(), user(), "PrivateKey", key("rsa_pem")));
        EXPECT_EQ(home.run("sftp_list_dir", args).text,
                  "Failed to load private key: the key is encrypted and no passphrase is stored");
    }
}

TEST_F(SshServer, PasswordsAndPassphrases) {
    if (!keyring_ready()) GTEST_FAIL() << "needs the test keyring: run through ./test or tests/fixtures/with-keyring";
    Home home;
    const std::string id = "pw-" + std::to_string(getpid());
    const Json args{{"profileId", id}, {"path", work.string()}};
    home.save(profile(id, port(), user(), "Password", nullptr), info["password"]);
    EXPECT_TRUE(home.run("sftp_list_dir", args).ok);
    home.save(profile(id, port(), user(), "Password", nullptr), "wrong");
    EXPECT_EQ(home.run("sftp_list_dir", args).text, "SFTP authentication rejected by server");
    home.save(profile(id, port(), user(), "PrivateKey", key("rsa_pem")), info["keys"]["rsa_pem"]["passphrase"]);
    EXPECT_TRUE(home.run("sftp_list_dir", args).ok);
    home.save(profile(id, port(), user(), "PrivateKey", key("rsa_pem")), "not-the-passphrase");
    EXPECT_EQ(home.run("sftp_list_dir", args).text.rfind("Failed to load private key: ", 0), 0u);
    // No stored password: the handshake happens (the host is recorded), then the command fails.
    Home fresh;
    fresh.save(profile(id, port(), user(), "Password", nullptr), "");
    EXPECT_EQ(fresh.run("sftp_list_dir", args).text, "No SFTP password stored for this profile");
    EXPECT_TRUE(fs::exists(fresh.known_hosts()));
    home.run("delete_profile", {{"id", id}});
}

// A TCP relay in front of the sshd that passes both directions until `limit` bytes have
// gone from the client to the server (or, counting downloads, from the server to the
// client), then passes nothing more: a server that stops answering at a point fixed by
// the bytes sent, whatever the machine's speed.
class StallingRelay {
public:
    StallingRelay(std::uint16_t target, std::size_t limit, bool count_replies = false)
        : target_(target), limit_(limit), count_replies_(count_replies) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener_, 1) != 0)
            throw std::runtime_error("relay: cannot listen");
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (pipe2(stop_, O_CLOEXEC) != 0) throw std::runtime_error("relay: no pipe");
        thread_ = std::thread([this] { run(); });
    }
    ~StallingRelay() {
        char c = 0;
        (void)!write(stop_[1], &c, 1);
        thread_.join();
        for (int fd : {listener_, client_, server_, stop_[0], stop_[1]})
            if (fd >= 0) close(fd);
    }
    std::uint16_t port() const { return port_; }
    // Whether the limit was reached within the time.
    bool wait_stalled(std::chrono::milliseconds within) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, within, [this] { return stalled_; });
    }

private:
    // Waits for one of the descriptors to be readable; false when told to stop.
    bool wait_readable(std::vector<pollfd>& fds) {
        fds.push_back({stop_[0], POLLIN, 0});
        while (poll(fds.data(), fds.size(), -1) < 0)
            if (errno != EINTR) return false;
        bool stop = fds.back().revents != 0;
        fds.pop_back();
        return !stop;
    }
    static bool pass(int from, int to, std::size_t* count) {
        char buf[65536];
        ssize_t n = recv(from, buf, sizeof buf, 0);
        if (n <= 0) return false;
        if (count) *count += static_cast<std::size_t>(n);
        for (ssize_t sent = 0; sent < n;) {
            ssize_t k = send(to, buf + sent, static_cast<std::size_t>(n - sent), MSG_NOSIGNAL);
            if (k <= 0) return false;
            sent += k;
        }
        return true;
    }
    void run() {
        std::vector<pollfd> fds{{listener_, POLLIN, 0}};
        if (!wait_readable(fds)) return;
        client_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        server_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(target_);
        if (client_ < 0 || connect(server_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
        std::size_t sent = 0;
        while (sent < limit_) {
            fds = {{client_, POLLIN, 0}, {server_, POLLIN, 0}};
            if (!wait_readable(fds)) return;
            if (fds[0].revents && !pass(client_, server_, count_replies_ ? nullptr : &sent)) return;
            if (fds[1].revents && !pass(server_, client_, count_replies_ ? &sent : nullptr)) return;
        }
        {
            std::lock_guard lock(mutex_);
            stalled_ = true;
        }
        changed_.notify_all();
        fds.clear();
        wait_readable(fds);
    }

    std::uint16_t target_;
    std::size_t limit_;
    bool count_replies_;
    int listener_ = -1, client_ = -1, server_ = -1;
    int stop_[2] = {-1, -1};
    std::uint16_t port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stalled_ = false;
};

// The size of the upload's temporary beside `target` (absent: none there).
std::optional<std::uintmax_t> temporary_size(const fs::path& target) {
    const std::string prefix = "." + target.filename().string() + ".gantrix-";
    for (const auto& e : fs::directory_iterator(target.parent_path())) {
        std::error_code ec;
        if (e.path().filename().string().rfind(prefix, 0) == 0) {
            auto size = fs::file_size(e.path(), ec);
            if (!ec) return size;
        }
    }
    return std::nullopt;
}

// Waits until the temporary beside `target` holds data.
bool temporary_filled(const fs::path& target, std::chrono::milliseconds within) {
    for (auto end = std::chrono::steady_clock::now() + within; std::chrono::steady_clock::now() < end;) {
        if (temporary_size(target).value_or(0) > 0) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

constexpr std::size_t kUploadSize = 64u << 20;
constexpr std::size_t kStallAfter = 16u << 20;

void write_upload(const fs::path& p, char fill) {
    std::ofstream out(p, std::ios::binary);
    std::string block(1 << 20, fill);
    for (std::size_t i = 0; i < kUploadSize / block.size(); ++i) out << block;
}

// Every upload temporary under a folder.
std::vector<std::string> temporaries_under(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().filename().string().find(".gantrix-") != std::string::npos) found.push_back(e.path().string());
    return found;
}

// An upload that fails after its temporary was made removes the temporary; what stood
// at the target stays as it was.
TEST_F(SshServer, FailedUploadRemovesItsTemporary) {
    Home home;
    home.save(key_profile("k", work.string() + "/plugins"));
    const std::string w = work.string();
    test_support::TempDir local;
    write_all(local / "up.bin", std::string(3'000'017, 'u'));
    // A folder with content where the file should go: the rename over it fails.
    fs::create_directories(work / "full/inner");
    write_all(work / "full/inner/keep.txt", "kept");
    // A file where a folder is expected: the temporary cannot even be made.
    write_all(work / "plain", "x");
    own(work / "plain");
    fs::create_directories(work / "plugins/tessarin-core-1.0-SNAPSHOT.jar/x");
    for (const fs::path& p : {work / "full", work / "full/inner", work / "plugins", work / "plugins/tessarin-core-1.0-SNAPSHOT.jar",
                              work / "plugins/tessarin-core-1.0-SNAPSHOT.jar/x"})
        own(p);
    struct Row {
        const char* name;
        std::string command;
        Json args;
        std::string error;  // the path and what is wrong with it
    };
    const std::string folder = w + "/full: Is a directory";
    const Row rows[] = {
        {"local file over a folder", "sftp_upload_local_file",
         {{"profileId", "k"}, {"localPath", (local / "up.bin").string()}, {"remotePath", w + "/full"}}, folder},
        {"bytes over a folder", "sftp_write_bytes", {{"profileId", "k"}, {"remotePath", w + "/full"}, {"dataBase64", "QUJD"}}, folder},
        {"text over a folder", "sftp_write_file", {{"profileId", "k"}, {"path", w + "/full"}, {"contents", "abc"}}, folder},
        {"jar over a folder", "sftp_upload_embedded_jar", {{"profileId", "k"}, {"pluginId", "core"}},
         w + "/plugins/tessarin-core-1.0-SNAPSHOT.jar: Is a directory"},
        {"under a file", "sftp_upload_local_file",
         {{"profileId", "k"}, {"localPath", (local / "up.bin").string()}, {"remotePath", w + "/plain/up.bin"}},
         w + "/plain/up.bin: Not a directory"},
    };
    for (const Row& row : rows) {
        Answer a = home.run(row.command, row.args);
        EXPECT_FALSE(a.ok) << row.name;
        EXPECT_EQ(a.text, row.error) << row.name;
        EXPECT_EQ(temporaries_under(work), std::vector<std::string>{}) << row.name;
    }
    EXPECT_EQ(read_all(work / "full/inner/keep.txt"), "kept");
    EXPECT_EQ(read_all(work / "plain"), "x");
    EXPECT_TRUE(fs::is_directory(work / "plugins/tessarin-core-1.0-SNAPSHOT.jar/x"));
}

// A connection killed in the middle of an upload leaves the old file whole.
TEST_F(SshServer, KilledUploadKeepsTheOldFile) {
    // The relay holds the upload at a quarter of its bytes, so it is killed while in flight.
    StallingRelay relay(port(), kStallAfter);
    Home home;
    home.save(profile("k", relay.port(), user(), "PrivateKey", key("ed25519")));
    write_all(work / "big.bin", "the old content");
    own(work / "big.bin");
    test_support::TempDir local;
    write_upload(local / "big.bin", 'x');
    pid_t child = home.start("sftp_upload_local_file", {{"profileId", "k"}, {"localPath", (local / "big.bin").string()},
                                                         {"remotePath", (work / "big.bin").string()}});
    ASSERT_GE(child, 0);
    bool stalled = relay.wait_stalled(test_support::scaled(60s));
    bool began = stalled && temporary_filled(work / "big.bin", test_support::scaled(20s));
    kill(-child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(stalled) << "the upload never reached the relay's limit";
    EXPECT_TRUE(began) << "the upload never began";
    EXPECT_LT(temporary_size(work / "big.bin").value_or(0), kUploadSize);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(read_all(work / "big.bin"), "the old content");
}

// A server that stops answering in the middle of an upload: the write runs into the
// time limit, and the old file stays whole.
TEST_F(SshServer, StalledServerTimesOutAndKeepsTheOldFile) {
    StallingRelay relay(port(), kStallAfter);
    Home home;
    home.save(profile("k", relay.port(), user(), "PrivateKey", key("ed25519")));
    write_all(work / "big.bin", "the old content");
    own(work / "big.bin");
    test_support::TempDir local;
    write_upload(local / "big.bin", 'y');
    Answer answer{false, ""};
    std::thread upload([&] {
        answer = home.run("sftp_upload_local_file", {{"profileId", "k"}, {"localPath", (local / "big.bin").string()},
                                                     {"remotePath", (work / "big.bin").string()}}, test_support::scaled(90s));
    });
    // The upload cannot end before the relay stops passing its bytes: it is caught in flight.
    bool stalled = relay.wait_stalled(test_support::scaled(60s));
    auto start = std::chrono::steady_clock::now();
    bool in_flight = stalled && temporary_filled(work / "big.bin", test_support::scaled(20s));
    upload.join();
    auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(stalled) << "the upload never reached the relay's limit: " << answer.text;
    ASSERT_TRUE(in_flight) << "the upload was not caught in flight";
    EXPECT_LT(temporary_size(work / "big.bin").value_or(0), kUploadSize);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "Timeout");
    EXPECT_LT(waited, 25s);
    EXPECT_EQ(read_all(work / "big.bin"), "the old content");
}

// Uploads and downloads stream in pieces: sizes around the request sizes and past what is
// in flight at once come back byte for byte, and no temporary stays on either side.
TEST_F(SshServer, StreamedTransfersRoundTrip) {
    Home home;
    home.save(key_profile("k"));
    test_support::TempDir local;
    const std::size_t sizes[] = {0, 1, 65535, 65536, 65537, 261'000, 262'144 + 1, 9'437'187};
    for (std::size_t size : sizes) {
        std::string bytes(size, '\0');
        std::uint32_t x = static_cast<std::uint32_t>(size) | 1;
        for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 23);
        const std::string name = "f" + std::to_string(size) + ".bin";
        write_all(local / name, bytes);
        // A file already there is replaced whole, and keeps its mode on both sides.
        write_all(work / name, "older and longer content, longer than some of the sizes");
        own(work / name);
        ASSERT_EQ(chmod((work / name).c_str(), 0640), 0);
        write_all(local / ("back-" + name), "older");
        ASSERT_EQ(chmod((local / ("back-" + name)).c_str(), 0604), 0);
        Answer up = home.run("sftp_upload_local_file", {{"profileId", "k"}, {"localPath", (local / name).string()},
                                                        {"remotePath", (work / name).string()}});
        ASSERT_TRUE(up.ok) << size << ": " << up.text;
        EXPECT_TRUE(read_all(work / name) == bytes) << size;
        EXPECT_EQ(fs::status(work / name).permissions(), static_cast<fs::perms>(0640)) << size;
        Answer down = home.run("sftp_download_file", {{"profileId", "k"}, {"remotePath", (work / name).string()},
                                                      {"localPath", (local / ("back-" + name)).string()}});
        ASSERT_TRUE(down.ok) << size << ": " << down.text;
        EXPECT_TRUE(read_all(local / ("back-" + name)) == bytes) << size;
        EXPECT_EQ(fs::status(local / ("back-" + name)).permissions(), static_cast<fs::perms>(0604)) << size;
    }
    // A download through a link replaces the file it points to and keeps the link.
    fs::create_symlink(local / "back-f1.bin", local / "link.bin");
    ASSERT_TRUE(home.run("sftp_download_file", {{"profileId", "k"}, {"remotePath", (work / "f65536.bin").string()},
                                                {"localPath", (local / "link.bin").string()}}).ok);
    EXPECT_TRUE(fs::is_symlink(local / "link.bin"));
    EXPECT_EQ(fs::file_size(local / "back-f1.bin"), 65536u);
    // A local folder is not a file to upload.
    EXPECT_EQ(home.run("sftp_upload_local_file", {{"profileId", "k"}, {"localPath", local.path().string()},
                                                  {"remotePath", (work / "dir.bin").string()}}).text,
              "Is a directory");
    EXPECT_FALSE(fs::exists(work / "dir.bin"));
    EXPECT_EQ(temporaries_under(work), std::vector<std::string>{});
    EXPECT_EQ(temporaries_under(local.path()), std::vector<std::string>{});
}

// A download that fails, at the open, at the first read or in the middle, leaves the local
// file that was there as it was and no partial file beside it.
TEST_F(SshServer, FailedDownloadKeepsTheLocalFile) {
    Home home;
    home.save(key_profile("k"));
    test_support::TempDir local;
    write_all(local / "good.bin", "the good content");
    fs::create_directories(work / "folder");
    own(work / "folder");
    const std::string w = work.string();
    struct Row {
        const char* name;
        std::string remote;
        std::string text;
    };
    const Row rows[] = {
        {"missing file", w + "/absent.bin", "No such file: " + w + "/absent.bin"},
        {"a folder: the open works, the read fails", w + "/folder", ""},
    };
    for (const Row& row : rows) {
        Answer a = home.run("sftp_download_file", {{"profileId", "k"}, {"remotePath", row.remote},
                                                   {"localPath", (local / "good.bin").string()}});
        EXPECT_FALSE(a.ok) << row.name;
        if (!row.text.empty()) {
            EXPECT_EQ(a.text, row.text) << row.name;
        }
        EXPECT_EQ(read_all(local / "good.bin"), "the good content") << row.name;
        EXPECT_EQ(temporaries_under(local.path()), std::vector<std::string>{}) << row.name;
    }

    // The server stops sending a quarter into a large file: the read runs into the time limit.
    write_upload(work / "big.bin", 'd');
    own(work / "big.bin");
    StallingRelay relay(port(), kStallAfter, true);
    Home relayed;
    relayed.save(profile("r", relay.port(), user(), "PrivateKey", key("ed25519")));
    Answer stalled = relayed.run("sftp_download_file", {{"profileId", "r"}, {"remotePath", (work / "big.bin").string()},
                                                        {"localPath", (local / "good.bin").string()}}, test_support::scaled(90s));
    EXPECT_TRUE(relay.wait_stalled(0s));
    EXPECT_FALSE(stalled.ok);
    EXPECT_EQ(stalled.text, "Timeout");
    EXPECT_EQ(read_all(local / "good.bin"), "the good content");
    EXPECT_EQ(temporaries_under(local.path()), std::vector<std::string>{});
}

// A server that accepts the connection and never speaks ends in an error, not a hang.
TEST(SshSilentServer, ConnectRunsIntoTheTimeLimit) {
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    Home home;
    home.save(profile("s", ntohs(addr.sin_port), "u", "Password", nullptr));
    auto start = std::chrono::steady_clock::now();
    Answer a = home.run("sftp_list_dir", {{"profileId", "s"}, {"path", "/"}}, test_support::scaled(40s));
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text.rfind("SSH connect failed: ", 0), 0u) << a.text;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 25s);
    EXPECT_FALSE(fs::exists(home.known_hosts()));
    close(listener);

    // Nobody listening, and a host text with a blank: the connect error, unchanged.
    home.save(profile("s", ntohs(addr.sin_port), "u", "Password", nullptr));
    EXPECT_EQ(home.run("sftp_list_dir", {{"profileId", "s"}, {"path", "/"}}).text.rfind("SSH connect failed: ", 0), 0u);
    home.save(profile("s", 22, "u", "Password", nullptr, "/plugins", " 127.0.0.1"));
    EXPECT_EQ(home.run("sftp_list_dir", {{"profileId", "s"}, {"path", "/"}}).text.rfind("SSH connect failed: ", 0), 0u);
}

// A Local profile works in its folder without any connection.
TEST(LocalProfile, CommandsWorkInTheServerFolder) {
    Home home;
    test_support::TempDir srv;
    const std::string f = srv.path().string();
    Json p = profile("local", 1, "u", "Password", nullptr, f + "/plugins");
    p["kind"] = "Local";
    p["local_path"] = f;
    home.save(p);
    Json target = ok_json(home.run("sftp_upload_embedded_jar", {{"profileId", "local"}, {"pluginId", "core"}}));
    EXPECT_EQ(target, f + "/plugins/tessarin-core-1.0-SNAPSHOT.jar");
    EXPECT_TRUE(home.run("sftp_write_bytes", {{"profileId", "local"}, {"remotePath", f + "/world/x.bin"}, {"dataBase64", "AAE="}}).ok);
    EXPECT_EQ(read_all(srv / "world/x.bin"), std::string("\0\1", 2));
    Json list = ok_json(home.run("sftp_list_dir", {{"profileId", "local"}, {"path", f}}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["name"], "plugins");
    EXPECT_EQ(list[0]["size"], 0);
    EXPECT_EQ(home.run("sftp_read_file", {{"profileId", "local"}, {"path", "/etc/passwd"}}).text,
              "Path '/etc/passwd' is outside the server folder '" + f + "'.");
    EXPECT_EQ(home.run("sftp_read_file", {{"profileId", "local"}, {"path", f + "/../x"}}).text,
              "Path '" + f + "/../x' may not contain '..'.");
    // Blank folder: the profile goes over SSH (port 1: nothing listens).
    p["local_path"] = "   ";
    home.save(p);
    EXPECT_EQ(home.run("sftp_list_dir", {{"profileId", "local"}, {"path", f}}).text.rfind("SSH connect failed: ", 0), 0u);
}

// The marked temporaries of `target` beside it.
std::vector<std::string> temporaries_of(const fs::path& target) {
    std::vector<std::string> found;
    const std::string prefix = "." + target.filename().string() + ".gantrix-tmp.";
    for (const auto& e : fs::directory_iterator(target.parent_path()))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

// Sets the file's change time back by `ago`.
void age(const fs::path& p, std::chrono::seconds ago) {
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= ago.count();
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
}

// Every send of a server file through a link writes the link's final target by a temporary
// beside it and one rename, Local and over SFTP alike: a send killed in the middle leaves the
// old content whole, the link stays a link, a link leading out of the server folder is refused,
// and the next send removes the dead temporaries of the file (SFTP: by their age; Local: held by
// no live writer).
TEST_F(SshServer, SendsThroughLinksReplaceTheTargetWholeAndSweepDeadTemporaries) {
    constexpr std::size_t kSize = 40u << 20;
    constexpr std::size_t kFed = 5u << 20;  // bytes the killed send gets before the kill
    const std::string old_content = "the old content\n";
    test_support::TempDir local;
    {
        std::string big(kSize, '\0');
        for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 23);
        write_all(local / "new.bin", big);
    }
    const std::string new_content = read_all(local / "new.bin");
    struct Kind {
        const char* name;
        const char* link;    // the link's text, relative to plugins/X; none: a plain file
        const char* target;  // the file written, relative to the server folder
    };
    const Kind kinds[] = {
        {"plain file", nullptr, "plugins/X/data.bin"},
        {"link in the folder", "real.bin", "plugins/X/real.bin"},
        {"link to another folder", "../../shared/config.bin", "shared/config.bin"},
    };
    int row = 0;
    for (bool remote : {false, true}) {
        for (const Kind& kind : kinds) {
            for (bool interrupted : {false, true}) {
                const std::string label = std::string(remote ? "SFTP, " : "Local, ") + kind.name +
                                          (interrupted ? ", interrupted" : ", complete");
                SCOPED_TRACE(label);
                const fs::path srv = work / ("row" + std::to_string(row++)) / "srv";
                fs::create_directories(srv / "plugins/X");
                fs::create_directories(srv / "shared");
                fs::create_directories(work / "outside");
                write_all(srv / kind.target, old_content);
                const fs::path sent = srv / "plugins/X/data.bin";
                if (kind.link) fs::create_symlink(kind.link, sent);
                // A link that leads out of the server folder.
                write_all(work / "outside/secret.bin", "secret");
                fs::create_symlink(work / "outside/secret.bin", srv / "plugins/X/out.bin");
                for (const auto& e : fs::recursive_directory_iterator(work)) own(e.path());
                own(work / ("row" + std::to_string(row - 1)));
                const fs::path target = srv / kind.target;

                Home home;
                home.save(srv_profile(srv, remote));
                auto upload = [&](const fs::path& from, const fs::path& to) {
                    return Json{{"profileId", "p"}, {"localPath", from.string()}, {"remotePath", to.string()}};
                };
                auto still_linked = [&] {
                    if (kind.link) {
                        EXPECT_TRUE(fs::is_symlink(sent));
                        EXPECT_EQ(fs::read_symlink(sent), kind.link);
                    } else {
                        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(sent)));
                    }
                };

                Answer out = home.run("sftp_upload_local_file", upload(local / "new.bin", srv / "plugins/X/out.bin"));
                EXPECT_EQ(out.text, "Path '" + (srv / "plugins/X/out.bin").string() + "' is outside the server folder '" +
                                        srv.string() + "'.");
                EXPECT_EQ(read_all(work / "outside/secret.bin"), "secret");
                EXPECT_TRUE(fs::is_symlink(srv / "plugins/X/out.bin"));

                if (!interrupted) {
                    Answer a = home.run("sftp_upload_local_file", upload(local / "new.bin", sent), test_support::scaled(60s));
                    ASSERT_TRUE(a.ok) << a.text;
                    EXPECT_TRUE(read_all(target) == new_content);
                    still_linked();
                    EXPECT_EQ(temporaries_of(target), std::vector<std::string>{});
                    continue;
                }

                // The send reads from a pipe that gets only part of the file: it is killed once the
                // temporary holds what the pipe gave it.
                const fs::path pipe = local / ("pipe" + std::to_string(row));
                ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
                pid_t child = home.start("sftp_upload_local_file", upload(pipe, sent));
                ASSERT_GE(child, 0);
                int feed = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
                ASSERT_GE(feed, 0);
                for (std::size_t at = 0; at < kFed;) {
                    ssize_t n = ::write(feed, new_content.data() + at, std::min<std::size_t>(65536, kFed - at));
                    ASSERT_GT(n, 0);
                    at += static_cast<std::size_t>(n);
                }
                bool filled = false;
                for (auto end = std::chrono::steady_clock::now() + test_support::scaled(30s);
                     !filled && std::chrono::steady_clock::now() < end;) {
                    filled = temporary_size(target).value_or(0) >= kFed - (1u << 20);
                    if (!filled) std::this_thread::sleep_for(10ms);
                }
                kill(-child, SIGKILL);
                int status = 0;
                waitpid(child, &status, 0);
                ::close(feed);
                ASSERT_TRUE(filled) << "the send never wrote its temporary";
                std::this_thread::sleep_for(300ms);
                EXPECT_EQ(read_all(target), old_content);
                still_linked();
                std::vector<std::string> left = temporaries_of(target);
                ASSERT_EQ(left.size(), 1u);
                EXPECT_LT(fs::file_size(target.parent_path() / left[0]), kSize);

                // The next send takes the dead temporary and leaves a live one (SFTP: one changed
                // just now; Local: one that a writer holds locked).
                const fs::path live = target.parent_path() / ("." + target.filename().string() + ".gantrix-tmp.LIVE01");
                write_all(live, "live");
                own(live);
                int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
                ASSERT_EQ(::flock(held, LOCK_EX), 0);
                if (remote) age(target.parent_path() / left[0], std::chrono::hours(2));
                Answer next = home.run("sftp_write_file", {{"profileId", "p"}, {"path", sent.string()}, {"contents", "next"}});
                ::close(held);
                ASSERT_TRUE(next.ok) << next.text;
                EXPECT_EQ(read_all(target), "next");
                still_linked();
                EXPECT_EQ(temporaries_of(target), std::vector<std::string>{live.filename().string()});
            }
        }
    }
}

}  // namespace

namespace {

// Where a send may land, Local and over SFTP alike: every link and ".." on the path is resolved
// and followed only inside the server folder; what leads out, and links that lead nowhere sound,
// are refused with their own reason, and nothing is written or removed outside.
TEST_F(SshServer, ASendLandsOnlyInsideTheServerFolderWhateverLinksThePathHolds) {
    struct Row {
        const char* name;
        std::string sent;           // relative to the server folder
        std::string local, remote;  // the answer; "{p}" the path sent, "{f}" the server folder
        const char* created = nullptr;  // relative to the server folder: the file the send wrote
    };
    const std::string outside = "Path '{p}' is outside the server folder '{f}'.";
    const Row rows[] = {
        {"folder link leading out", "plugins/OUT/x.yml", outside, outside},
        {"folder link leading out, new folder below it", "plugins/OUT/new/x.yml", outside, outside},
        {"relative link leading out by '..'", "plugins/UP/x.yml", outside, outside},
        {"'..' leading out", "plugins/X/../../../outside/dd.yml", "Path '{p}' may not contain '..'.", outside},
        {"link loop", "plugins/X/loop-a", "{p}: dowiązania na tej ścieżce prowadzą w kółko (pętla)",
         "{p}: dowiązania na tej ścieżce prowadzą w kółko (pętla)"},
        {"41 links", "plugins/X/c41", "{p}: na tej ścieżce jest ponad 40 dowiązań po kolei",
         "{p}: na tej ścieżce jest ponad 40 dowiązań po kolei"},
        {"40 links", "plugins/X/c40", "", "", "plugins/X/end.yml"},
        {"link to a folder", "plugins/X/to-sub", "{p}: to dowiązanie do folderu, a potrzebny jest plik",
         "{p}: to dowiązanie do folderu, a potrzebny jest plik"},
        {"dangling link inside", "plugins/X/dangling", "{p}: dowiązanie prowadzi do 'missing.yml', którego nie ma",
         "{p}: dowiązanie prowadzi do 'missing.yml', którego nie ma"},
        {"link inside through a folder link", "plugins/IN/X/inner.yml", "", "", "plugins/X/inner.yml"},
    };
    int n = 0;
    for (bool remote : {false, true}) {
        const fs::path srv = work / ("srv" + std::to_string(n)) / "srv";
        const fs::path out = work / ("srv" + std::to_string(n++)) / "outside";
        fs::create_directories(srv / "plugins/X/sub");
        fs::create_directories(out);
        write_all(out / "keep.yml", "keep");
        write_all(srv / "plugins/X/end.yml", "old");
        fs::create_symlink(out, srv / "plugins/OUT");
        fs::create_symlink("../../outside", srv / "plugins/UP");
        fs::create_symlink(srv / "plugins", srv / "plugins/IN");
        fs::create_symlink("loop-b", srv / "plugins/X/loop-a");
        fs::create_symlink("loop-a", srv / "plugins/X/loop-b");
        for (int i = 1; i <= 41; ++i)
            fs::create_symlink(i == 1 ? std::string("end.yml") : "c" + std::to_string(i - 1), srv / ("plugins/X/c" + std::to_string(i)));
        fs::create_symlink("sub", srv / "plugins/X/to-sub");
        fs::create_symlink("missing.yml", srv / "plugins/X/dangling");
        for (const auto& e : fs::recursive_directory_iterator(work)) own(e.path());
        for (const auto& e : fs::directory_iterator(work)) own(e.path());

        Home home;
        home.save(srv_profile(srv, remote));
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(remote ? "SFTP, " : "Local, ") + row.name);
            const std::string sent = srv.string() + "/" + row.sent;
            std::string want = remote ? row.remote : row.local;
            for (auto [key, value] : {std::pair<std::string, std::string>{"{p}", sent}, {"{f}", srv.string()}})
                for (std::size_t at; (at = want.find(key)) != std::string::npos;) want.replace(at, key.size(), value);
            Answer a = home.run("sftp_write_bytes", {{"profileId", "p"}, {"remotePath", sent}, {"dataBase64", "eA=="}});
            if (want.empty()) {
                EXPECT_TRUE(a.ok) << a.text;
                EXPECT_EQ(read_all(srv / row.created), "x");
            } else {
                EXPECT_EQ(a.text, want);
            }
            EXPECT_EQ(test_support::files_below(out), std::vector<std::string>{"keep.yml"});
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(srv / "plugins/X/missing.yml")));
        EXPECT_TRUE(fs::is_symlink(srv / "plugins/X/c40"));
        // Nor is anything removed outside through a link on the way.
        Answer removed = home.run("sftp_delete_file", {{"profileId", "p"}, {"remotePath", (srv / "plugins/OUT/keep.yml").string()}});
        EXPECT_EQ(removed.text, "Path '" + (srv / "plugins/OUT/keep.yml").string() + "' is outside the server folder '" +
                                    srv.string() + "'.");
        EXPECT_EQ(read_all(out / "keep.yml"), "keep");
    }
}

}  // namespace
