// The store files that commands read, change and write again: two processes at once lose nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "all_commands.hpp"
#include "core/json.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "test_support/router_doubles.hpp"
#include "test_support/temp_dir.hpp"

namespace {

using gx::Json;

struct Store {
    const char* name;
    const char* save;  // the command that adds one record
    Json (*args)(const std::string& id);
    const char* list;  // the command that answers the records, each with its "id"
};

const std::vector<Store> kStores = {
    {"texture packs", "save_texture_pack",
     [](const std::string& id) { return Json{{"pack", {{"id", id}, {"name", "P"}, {"local_path", "/p/" + id}}}}; },
     "list_texture_packs"},
    {"server profiles", "save_profile",
     [](const std::string& id) {
         return Json{{"profile",
                      {{"id", id}, {"name", "S"}, {"sftp_host", "h.test"}, {"sftp_port", 22}, {"sftp_username", "mc"},
                       {"auth_method", "Password"}, {"remote_plugins_path", "/srv/plugins"}, {"rcon_host", ""},
                       {"rcon_port", 25575}}}};
     },
     "list_profiles"},
};

constexpr int kSavesEach = 40;

// Runs `body` in a child process with the data root set; the child exits with the count of failures.
pid_t in_child(const std::string& data_root, const std::function<int(gx::Router&)>& body) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setenv("XDG_DATA_HOME", data_root.c_str(), 1);
    int failures = 0;
    {
        gx::Runtime runtime;
        gx::Router router(runtime);
        gx::register_all_commands(router);
        failures = body(router);
    }
    ::_exit(failures > 100 ? 100 : failures);
}

TEST(Stores, TwoProcessesSavingAtOnceLoseNoRecord) {
    for (const Store& store : kStores) {
        SCOPED_TRACE(store.name);
        test_support::TempDir home;
        std::vector<pid_t> children;
        std::set<std::string> expected;
        for (const char* who : {"a", "b"}) {
            std::vector<std::string> ids;
            for (int i = 0; i < kSavesEach; ++i) ids.push_back(std::string(who) + std::to_string(i));
            expected.insert(ids.begin(), ids.end());
            children.push_back(in_child(home.path().string(), [&, ids](gx::Router& router) {
                int failures = 0;
                for (const auto& id : ids) failures += !test_support::route(router, store.save, store.args(id)).ok;
                return failures;
            }));
        }
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed saves, status " << status;
        }
        ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        gx::Runtime runtime;
        gx::Router router(runtime);
        gx::register_all_commands(router);
        auto listed = test_support::route(router, store.list, Json::object());
        ::unsetenv("XDG_DATA_HOME");
        ASSERT_TRUE(listed.ok) << listed.text;
        std::set<std::string> ids;
        for (const auto& record : Json::parse(listed.text)) ids.insert(record["id"].get<std::string>());
        EXPECT_EQ(ids.size(), expected.size());
        EXPECT_EQ(ids, expected);
    }
}

}  // namespace
