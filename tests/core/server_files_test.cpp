// The server-files seam on a Local profile, and NUL characters in path and name arguments.
#include "sftp/server_files.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <functional>

#include "core/failure.hpp"
#include "core/runtime.hpp"
#include "test_support/files.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using gx::Json;

gx::ServerProfile local_profile(const std::string& folder) {
    gx::ServerProfile p;
    p.id = "local";
    p.name = "L";
    p.kind = gx::ProfileKind::Local;
    p.local_path = folder;
    // The two trailing slashes are deliberate: plugins_folder() has to answer the path without
    // them.
    p.remote_plugins_path = folder + "/plugins//";
    return p;
}

// Catches only gx::Failure; another exception reaches the test framework and fails the test. The
// fallback text turns a call that did not throw into a readable mismatch.
std::string failure_of(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const gx::Failure& e) {
        return e.what();
    }
    return "<no failure>";
}

TEST(ServerFiles, ALocalProfileWorksInItsFolderOnly) {
    test_support::TempDir srv;
    const std::string f = srv.path().string();
    // Declared before files, which is opened on it, and therefore destroyed after it.
    gx::Runtime runtime(2);
    auto files = gx::open_server_files(local_profile(f), runtime);
    EXPECT_EQ(files->plugins_folder(), f + "/plugins");
    std::string text = "a: ż\n";
    // The cfg folder does not exist yet, so the write has to create it.
    files->write_file(f + "/cfg/a.yml", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    EXPECT_EQ(files->read_text(f + "/cfg/a.yml"), text);
    auto entries = files->list_dir(f);
    // A single entry also shows that opening the profile made no plugins folder and that the write
    // left nothing beside cfg.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "cfg");
    EXPECT_TRUE(entries[0].is_dir);
    files->remove_file(f + "/cfg/a.yml");
    EXPECT_FALSE(fs::exists(srv / "cfg/a.yml"));
    EXPECT_EQ(failure_of([&] { files->read_bytes("/etc/passwd"); }),
              "Path '/etc/passwd' is outside the server folder '" + f + "'.");
    // The explicit length keeps the NUL in the string: 7 characters of /in.txt, the NUL and an x
    // make 9. Without it the text would end at the NUL.
    EXPECT_EQ(failure_of([&] { files->read_bytes(f + std::string("/in.txt\0x", 9)); }),
              "a path or name cannot hold a NUL character");
}

TEST(ServerFiles, NulInPathAndNameArgumentsIsRefusedBeforeTheSystemSeesIt) {
    test_support::TempDir home;
    test_support::TempDir srv;
    const std::string f = srv.path().string();
    // The file that a path cut at the NUL would name, so a read, write or delete that got through
    // would have a real target.
    test_support::write_file(srv / "in.txt", "inside");
    // Runs one command in a new process and returns its exit code with stdout, or on failure with
    // stderr less its trailing newlines. The JSON dump writes a NUL as an escape, which lets it
    // pass through a process argument that cannot hold the raw byte.
    auto run = [&](const std::string& cmd, const Json& args) {
        auto r = test_support::run_command(
            {"/usr/bin/env", "XDG_DATA_HOME=" + home.path().string(), GANTRIX_INVOKE_PATH, cmd, args.dump()});
        std::string err = r.err;
        while (!err.empty() && err.back() == '\n') err.pop_back();
        return std::make_pair(WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1, r.exited_ok() ? r.out : err);
    };
    Json profile = {{"id", "local"}, {"name", "L"}, {"sftp_host", ""}, {"sftp_port", 22}, {"sftp_username", ""},
                    {"auth_method", "Password"}, {"private_key_path", nullptr}, {"remote_plugins_path", f + "/plugins"},
                    {"rcon_host", ""}, {"rcon_port", 0}, {"kind", "Local"}, {"local_path", f}};
    ASSERT_EQ(run("save_profile", {{"profile", profile}, {"sftpSecret", nullptr}, {"rconSecret", nullptr}}).first, 0);
    const std::string nul = f + std::string("/in.txt\0x", 9);
    auto refused = [](const std::string& cmd, const std::string& key) {
        return "invalid argument '" + key + "' of command '" + cmd + "': a path or name cannot hold a NUL character";
    };
    struct Row {
        std::string command;
        Json args;
        std::string key;
    };
    // Each row puts a NUL in one argument, the one named by its key. The lengths count it in: 5 +
    // 1 + 1 = 7 for the profile id, 3 + 1 = 4 for the version. These last two rows cover arguments
    // that are not paths.
    const std::vector<Row> rows = {
        {"sftp_read_file", {{"profileId", "local"}, {"path", nul}}, "path"},
        {"sftp_list_dir", {{"profileId", "local"}, {"path", f + std::string("\0", 1)}}, "path"},
        {"sftp_write_file", {{"profileId", "local"}, {"path", nul}, {"contents", "x"}}, "path"},
        {"sftp_read_bytes", {{"profileId", "local"}, {"remotePath", nul}}, "remotePath"},
        {"sftp_delete_file", {{"profileId", "local"}, {"remotePath", nul}}, "remotePath"},
        {"sftp_download_file", {{"profileId", "local"}, {"remotePath", f + "/in.txt"}, {"localPath", nul}}, "localPath"},
        {"sftp_upload_local_file", {{"profileId", "local"}, {"localPath", nul}, {"remotePath", f + "/b"}}, "localPath"},
        {"sftp_read_file", {{"profileId", std::string("local\0x", 7)}, {"path", f + "/in.txt"}}, "profileId"},
        {"rp_block_model", {{"version", std::string("1.0\0", 4)}, {"texture", "stone"}}, "version"},
    };
    for (const Row& row : rows) {
        auto [code, text] = run(row.command, row.args);
        EXPECT_EQ(code, 1) << row.command;
        EXPECT_EQ(text, refused(row.command, row.key)) << row.command;
    }
    // The NUL sits in a field inside the profile object, but the refusal names the command's own
    // argument, profile.
    profile["local_path"] = f + std::string("\0/x", 3);
    auto saved = run("save_profile", {{"profile", profile}, {"sftpSecret", nullptr}, {"rconSecret", nullptr}});
    EXPECT_EQ(saved.second, refused("save_profile", "profile"));
    // Nothing was written beside the file the NUL would have cut the path to.
    EXPECT_EQ(test_support::read_file(srv / "in.txt"), "inside");
    // Cut at the NUL, the upload row's local path is the existing in.txt, so an upload let through
    // would have created b.
    EXPECT_FALSE(fs::exists(srv / "b"));
}

}  // namespace
