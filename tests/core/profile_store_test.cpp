// The profile store file and the three profile commands, run through the real router.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "profiles/profile_store.hpp"
#include "core/failure.hpp"
#include "core/json.hpp"
#include "test_support/files.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::run_command;
using test_support::TempDir;

// Runs the profile commands as separate processes against a data root in a temporary directory,
// then compares exit code, output text and the exact bytes of the store file. A few tests call the
// gx load, save and find functions directly on the same kind of file. Small helpers build the JSON
// that goes in and the pretty text that must come out. The file at Home::store() is the only state
// that passes from one command to the next, so the order of calls inside a test decides what each
// one sees.
int exit_code(const test_support::RunResult& r) { return test_support::exit_code(r.status); }

std::string read_all(const fs::path& path) { return test_support::read_file(path); }

void write_all(const fs::path& path, const std::string& text) { test_support::write_file(path, text); }

// One data root per test; commands run in a fresh invoke process.
struct Home {
    TempDir dir;
    fs::path store() const { return dir / "com.velmor.gantrix" / "server_profiles.json"; }
    // The variable is set through env for the child alone, so this process's environment stays
    // untouched and several threads can invoke on one Home at the same time.
    test_support::RunResult invoke(const std::string& command, const std::string& args = "{}") const {
        return run_command({"/usr/bin/env", "XDG_DATA_HOME=" + dir.path().string(), GANTRIX_INVOKE_PATH, command, args});
    }
};

// The id and name are pasted in unescaped, so a caller must pass quotes already escaped for JSON.
// The extra text lands just before the closing brace and must start with a comma. The keys
// private_key_path, kind and local_path are left out here, which makes their defaults visible in
// the stored record.
std::string profile_json(const std::string& id, const std::string& name, const std::string& extra = "") {
    return R"({"id":")" + id + R"(","name":")" + name +
           R"(","sftp_host":"h.test","sftp_port":2222,"sftp_username":"mc","auth_method":"Password",)"
           R"("remote_plugins_path":"/srv/plugins","rcon_host":"","rcon_port":25575)" + extra + "}";
}

// The fixed values must match those in profile_json. Since local_path is inserted as raw JSON, a
// text brings its own quotes while null goes in bare. There is no comma or newline at the end; the
// caller joins records.
std::string pretty_record(const std::string& id, const std::string& name, const std::string& kind = "Remote",
                          const std::string& local_path = "null") {
    return "    {\n"
           "      \"id\": \"" + id + "\",\n"
           "      \"name\": \"" + name + "\",\n"
           "      \"sftp_host\": \"h.test\",\n"
           "      \"sftp_port\": 2222,\n"
           "      \"sftp_username\": \"mc\",\n"
           "      \"auth_method\": \"Password\",\n"
           "      \"private_key_path\": null,\n"
           "      \"remote_plugins_path\": \"/srv/plugins\",\n"
           "      \"rcon_host\": \"\",\n"
           "      \"rcon_port\": 25575,\n"
           "      \"kind\": \"" + kind + "\",\n"
           "      \"local_path\": " + local_path + "\n"
           "    }";
}

TEST(ProfileStore, GoldenFileThroughSaveUpdateAndDelete) {
    Home home;
    // An ASSERT inside a lambda returns from the lambda only, so after a failed save the test goes
    // on to the next file comparison.
    auto save = [&](const std::string& profile) {
        auto r = home.invoke("save_profile", R"({"profile":)" + profile + "}");
        ASSERT_EQ(exit_code(r), 0) << r.err;
        EXPECT_EQ(r.out, "null\n");
    };
    save(profile_json("id-1", "Łąka \\\"1\\\"", R"(,"kind":"Local","local_path":"/srv/mc","junk":[1])"));
    const std::string one = pretty_record("id-1", "Łąka \\\"1\\\"", "Local", "\"/srv/mc\"");
    // The file ends at its closing brace without a newline, unlike the output of the commands,
    // which ends with one.
    EXPECT_EQ(read_all(home.store()), "{\n  \"profiles\": [\n" + one + "\n  ]\n}");

    save(profile_json("id-2", "Drugi"));
    const std::string two = pretty_record("id-2", "Drugi");
    EXPECT_EQ(read_all(home.store()), "{\n  \"profiles\": [\n" + one + ",\n" + two + "\n  ]\n}");

    // Same id: replaced in place. An id differing in letter case is another profile.
    save(profile_json("id-1", "Nowa"));
    save(profile_json("ID-1", "Trzeci"));
    // The second save of id-1 sends neither kind nor local_path, and the stored Local and /srv/mc
    // turn into Remote and null. A save thus replaces the whole record and merges nothing from the
    // old one.
    const std::string one_new = pretty_record("id-1", "Nowa");
    const std::string three = pretty_record("ID-1", "Trzeci");
    EXPECT_EQ(read_all(home.store()), "{\n  \"profiles\": [\n" + one_new + ",\n" + two + ",\n" + three + "\n  ]\n}");

    auto list = home.invoke("list_profiles");
    ASSERT_EQ(exit_code(list), 0) << list.err;
    // The list is one compact line in file order, with null written out for absent optional
    // values.
    EXPECT_EQ(list.out,
              R"([{"id":"id-1","name":"Nowa","sftp_host":"h.test","sftp_port":2222,"sftp_username":"mc",)"
              R"("auth_method":"Password","private_key_path":null,"remote_plugins_path":"/srv/plugins","rcon_host":"",)"
              R"("rcon_port":25575,"kind":"Remote","local_path":null},)"
              R"({"id":"id-2","name":"Drugi","sftp_host":"h.test","sftp_port":2222,"sftp_username":"mc",)"
              R"("auth_method":"Password","private_key_path":null,"remote_plugins_path":"/srv/plugins","rcon_host":"",)"
              R"("rcon_port":25575,"kind":"Remote","local_path":null},)"
              R"({"id":"ID-1","name":"Trzeci","sftp_host":"h.test","sftp_port":2222,"sftp_username":"mc",)"
              R"("auth_method":"Password","private_key_path":null,"remote_plugins_path":"/srv/plugins","rcon_host":"",)"
              R"("rcon_port":25575,"kind":"Remote","local_path":null}])"
              "\n");

    // The ids go in a different order from the stored one. After the last delete the file still
    // exists and holds an empty array.
    for (const char* id : {"id-2", "id-1", "ID-1"}) {
        auto r = home.invoke("delete_profile", std::string(R"({"id":")") + id + "\"}");
        ASSERT_EQ(exit_code(r), 0) << r.err;
    }
    EXPECT_EQ(read_all(home.store()), "{\n  \"profiles\": []\n}");
    EXPECT_EQ(home.invoke("list_profiles").out, "[]\n");
}

TEST(ProfileStore, MissingEmptyAndBrokenFiles) {
    {
        Home home;
        auto r = home.invoke("list_profiles");
        EXPECT_EQ(r.out, "[]\n");
        // Listing creates the data folder but not the file; a missing file counts as an empty
        // store.
        EXPECT_TRUE(fs::is_directory(home.store().parent_path()));
        EXPECT_FALSE(fs::exists(home.store()));
    }
    struct Row {
        std::string content;
        std::string error;
    };
    // An empty file is an error, although a missing one is not. A byte order mark is refused at
    // column 1, and bad UTF-8 is reported without a position. In the last row the text is 14 bytes
    // long and the error points at the last of them, column 14.
    const Row rows[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"\xEF\xBB\xBF{\"profiles\":[]}", "expected value at line 1 column 1"},
        {"{\"profiles\":[\"\xff\"]}", "stream did not contain valid UTF-8"},
        {"{\"profiles\":[]", "EOF while parsing an object at line 1 column 14"},
    };
    for (const auto& row : rows) {
        Home home;
        write_all(home.store(), row.content);
        // The three commands run on the same broken file in turn, so one that repaired or emptied
        // it would change what the next one reports.
        for (const auto& [command, args] : std::vector<std::pair<std::string, std::string>>{
                 {"list_profiles", "{}"},
                 {"save_profile", R"({"profile":)" + profile_json("a", "b") + "}"},
                 {"delete_profile", R"({"id":"a"})"}}) {
            auto r = home.invoke(command, args);
            EXPECT_EQ(exit_code(r), 1) << command;
            EXPECT_EQ(r.err, row.error + "\n") << command;
        }
        // Save and delete have to read the store before they write, so a file they can't parse
        // keeps its bytes and a hand edit with a typo isn't lost.
        EXPECT_EQ(read_all(home.store()), row.content);
        EXPECT_EQ(fs::file_size(home.store()), row.content.size());
        // The direct call throws the same text that the commands print, without their final
        // newline.
        try {
            gx::find_profile_in(home.store(), "a");
            ADD_FAILURE() << "find_profile_in succeeded";
        } catch (const gx::Failure& e) {
            EXPECT_EQ(std::string(e.what()), row.error);
        }
    }
    // A folder where the file belongs: the system's text, for reading and for writing.
    Home home;
    fs::create_directories(home.store());
    auto r = home.invoke("list_profiles");
    EXPECT_EQ(r.err, "Is a directory\n");
    // A file where the data folder belongs.
    Home blocked;
    write_all(blocked.dir / "com.velmor.gantrix", "");
    r = blocked.invoke("list_profiles");
    EXPECT_EQ(exit_code(r), 1);
    // The wording is left open here; the test asks only for exit code 1 and some error text.
    EXPECT_FALSE(r.err.empty());
}

TEST(ProfileStore, HandEditedFileRules) {
    Home home;
    const std::string a = profile_json("a", "pierwszy"), a2 = profile_json("a", "drugi"), b = profile_json("b", "b");
    write_all(home.store(), R"({"note":"by hand","profiles":[)" + a + "," + b + "," + a2 + "]}");

    // With two records under one id, the lookup returns the first in file order.
    auto found = gx::find_profile_in(home.store(), "a");
    EXPECT_EQ(found.name, "pierwszy");
    try {
        // The match is case-sensitive, and the message repeats the id as it was asked for.
        gx::find_profile_in(home.store(), "A");
        ADD_FAILURE();
    } catch (const gx::Failure& e) {
        EXPECT_STREQ(e.what(), "Unknown server profile 'A'");
    }

    // Only the first record with the id is replaced; the extra key is gone after the save.
    ASSERT_EQ(exit_code(home.invoke("save_profile", R"({"profile":)" + profile_json("a", "nowy") + "}")), 0);
    EXPECT_EQ(read_all(home.store()), "{\n  \"profiles\": [\n" + pretty_record("a", "nowy") + ",\n" +
                                          pretty_record("b", "b") + ",\n" + pretty_record("a", "drugi") + "\n  ]\n}");
    // Delete removes every record with the id; an unknown id still rewrites the file.
    ASSERT_EQ(exit_code(home.invoke("delete_profile", R"({"id":"a"})")), 0);
    EXPECT_EQ(read_all(home.store()), "{\n  \"profiles\": [\n" + pretty_record("b", "b") + "\n  ]\n}");
    // The file is put back in compact form, so finding pretty text after the delete proves that it
    // was written again although no record matched.
    write_all(home.store(), R"({"profiles":[)" + b + "]}");
    ASSERT_EQ(exit_code(home.invoke("delete_profile", R"({"id":"zzz"})")), 0);
    EXPECT_EQ(read_all(home.store()), "{\n  \"profiles\": [\n" + pretty_record("b", "b") + "\n  ]\n}");
}

TEST(ProfileStore, ArgumentErrorsChangeNothing) {
    Home home;
    struct Row {
        std::string args;
        std::string error;
    };
    const std::string p = profile_json("a", "b");
    // A missing argument and a missing field inside the argument give different texts, but both
    // name the argument and the command. The secrets may be a text or null, and a wrong value is
    // quoted in the message.
    const Row rows[] = {
        {"{}", "invalid argument 'profile' of command 'save_profile': the key is missing"},
        {R"({"profile":{"name":"x"}})", "invalid argument 'profile' of command 'save_profile': missing field `id`"},
        {R"({"profile":"a"})",
         R"(invalid argument 'profile' of command 'save_profile': invalid type: string "a", expected struct ServerProfile)"},
        {R"({"profile":)" + p + R"(,"sftpSecret":5})",
         "invalid argument 'sftpSecret' of command 'save_profile': expected a text or null, found 5"},
        {R"({"profile":)" + p + R"(,"rconSecret":[]})",
         "invalid argument 'rconSecret' of command 'save_profile': expected a text or null, found []"},
    };
    for (const auto& row : rows) {
        auto r = home.invoke("save_profile", row.args);
        EXPECT_EQ(exit_code(r), 1);
        EXPECT_EQ(r.err, row.error + "\n");
    }
    auto r = home.invoke("delete_profile", R"({"id":7})");
    EXPECT_EQ(r.err, "invalid argument 'id' of command 'delete_profile': expected a text, found 7\n");
    // All the calls above share this home, so one check at the end shows that none of them created
    // the file.
    EXPECT_FALSE(fs::exists(home.store()));
}

// The names alone take 200 bytes per record, so 2000 records make a file of more than 400,000
// bytes. Writing that much takes long enough for a kill to land in the middle of a save.
gx::ServerProfileStore big_store(const std::string& tag, int count) {
    gx::ServerProfileStore store;
    for (int k = 0; k < count; ++k) {
        gx::ServerProfile p;
        p.id = tag + "-" + std::to_string(k);
        p.name = std::string(200, 'x');
        p.remote_plugins_path = "/srv/" + tag;
        store.profiles.push_back(p);
    }
    return store;
}

TEST(ProfileStore, KilledDuringSavesLeavesAParsableStore) {
    TempDir dir;
    const fs::path file = dir / "server_profiles.json";
    // The two sizes differ, so the record count alone tells which store was read. A cut-off file
    // fails to parse, and a mixture would be likely to show another count.
    const auto a = big_store("a", 2000), b = big_store("b", 1500);
    // The file must exist before the first round, because a reader may look before the child has
    // finished its first save.
    gx::save_store_file(file, a);
    // A failed load is recorded and counted as 0, which is neither 2000 nor 1500, so the caller's
    // ASSERT then ends the test.
    auto count = [&]() -> std::size_t {
        try {
            return gx::load_store_file(file).profiles.size();
        } catch (const gx::Failure& e) {
            ADD_FAILURE() << e.what();
            return 0;
        }
    };
    // The fixed seed repeats the same series of delays on each run, though the point a kill hits
    // still depends on scheduling.
    std::mt19937 rng(12345);
    for (int round = 0; round < 40; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child must never leave this loop, or it would run the rest of the test as a
            // second copy of the process. It ends by the signal or, when a save throws, by _exit,
            // which skips the exit handlers inherited from the parent.
            for (unsigned k = 0;; ++k) {
                try {
                    // Even k writes b and odd k writes a, so each round starts with b and the
                    // contents keep changing under the readers.
                    gx::save_store_file(file, k % 2 ? a : b);
                } catch (...) {
                    _exit(3);
                }
            }
        }
        // Readers meanwhile always see a whole store.
        auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(rng() % 30000);
        while (std::chrono::steady_clock::now() < until) {
            auto seen = count();
            ASSERT_TRUE(seen == 2000 || seen == 1500) << seen;
        }
        // SIGKILL can't be caught, so the child gets no chance to clean up. The waitpid that
        // follows makes sure it is gone before the final count.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // A child that left through _exit(3) has no terminating signal and fails here, so a save
        // error can't pass for a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving loop ended on its own: " << status;
        auto loaded = count();
        ASSERT_TRUE(loaded == 2000 || loaded == 1500) << "round " << round << ": " << loaded;
    }
}

}  // namespace

namespace {

// A set is used because the file order depends on which process saved first. It also folds
// repeated ids into one.
std::set<std::string> stored_ids(const Home& home) {
    auto list = home.invoke("list_profiles");
    EXPECT_EQ(exit_code(list), 0) << list.err;
    std::set<std::string> ids;
    for (const auto& p : gx::Json::parse(list.out)) ids.insert(p["id"].get<std::string>());
    return ids;
}

// Runs every job on its own thread at once and waits for all.
void all_at_once(const std::vector<std::function<void()>>& jobs) {
    // The threads start as they are added, not together at a barrier. They must all be joined
    // before the vector goes away, since destroying a joinable thread ends the program.
    std::vector<std::thread> threads;
    for (const auto& job : jobs) threads.emplace_back(job);
    for (auto& t : threads) t.join();
}

}  // namespace

// Each command reads the whole store, changes it and writes it back. If two of them read the same
// state, the later write would drop the other's change, so the whole cycle has to exclude other
// processes.
TEST(ProfileStore, ProcessesSavingAndDeletingAtOnceLoseNothing) {
    Home home;
    std::vector<std::function<void()>> saves;
    for (int i = 0; i < 40; ++i) {
        // The index is captured by value because the loop has moved on by the time the job runs.
        // Home can be a reference, since all_at_once joins before it returns.
        saves.push_back([&, i] {
            auto r = home.invoke("save_profile", R"({"profile":)" + profile_json("p" + std::to_string(i), "P") + "}");
            EXPECT_EQ(exit_code(r), 0) << r.err;
        });
    }
    all_at_once(saves);
    std::set<std::string> expected;
    for (int i = 0; i < 40; ++i) expected.insert("p" + std::to_string(i));
    EXPECT_EQ(stored_ids(home), expected);

    // 20 new ids saved while 20 of the first ones are deleted.
    std::vector<std::function<void()>> mixed;
    for (int i = 0; i < 20; ++i) {
        mixed.push_back([&, i] {
            auto r = home.invoke("save_profile", R"({"profile":)" + profile_json("n" + std::to_string(i), "N") + "}");
            EXPECT_EQ(exit_code(r), 0) << r.err;
        });
        mixed.push_back([&, i] {
            auto r = home.invoke("delete_profile", R"({"id":"p)" + std::to_string(i) + "\"}");
            EXPECT_EQ(exit_code(r), 0) << r.err;
        });
    }
    all_at_once(mixed);
    // The result is p20 to p39 plus n0 to n19, 40 ids again. A lost save would show as a missing
    // n, a lost delete as a p that came back.
    for (int i = 0; i < 20; ++i) {
        expected.erase("p" + std::to_string(i));
        expected.insert("n" + std::to_string(i));
    }
    EXPECT_EQ(stored_ids(home), expected);
}

TEST(ProfileStore, TheNextSaveRemovesTemporariesOfACrashedSave) {
    Home home;
    ASSERT_EQ(exit_code(home.invoke("save_profile", R"({"profile":)" + profile_json("a", "A") + "}")), 0);
    fs::path dir = home.store().parent_path();
    write_all(dir / ".server_profiles.json.gantrix-tmp.Ab12Cd", "{\"profiles\": [");  // left by a killed writer
    write_all(dir / ".server_profiles.json.keep", "x");    // not a temporary name
    write_all(dir / ".server_profiles.json.Ab12Cd", "x");  // an earlier version's name or a person's: kept
    write_all(dir / ".other.json.gantrix-tmp.Ab12Cd", "x");  // another file's
    ASSERT_EQ(exit_code(home.invoke("save_profile", R"({"profile":)" + profile_json("b", "B") + "}")), 0);
    // Cleanup goes by the full pattern: a dot, this store's file name, then the gantrix-tmp mark.
    // The other three files each lack one of these parts and must stay.
    EXPECT_FALSE(fs::exists(dir / ".server_profiles.json.gantrix-tmp.Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / ".server_profiles.json.keep"));
    EXPECT_TRUE(fs::exists(dir / ".server_profiles.json.Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / ".other.json.gantrix-tmp.Ab12Cd"));
    // Record a survives and the half-written leftover adds nothing to the store.
    EXPECT_EQ(stored_ids(home), (std::set<std::string>{"a", "b"}));
}
