// The argument keys of tests/command_keys.json against the handlers, through the real router:
// each key missing, then of the wrong type, fails with the argument error that names it.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

#include "all_commands.hpp"
#include "core/args.hpp"
#include "core/command_set.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "test_support/router_doubles.hpp"

namespace {

using gx::Json;

using test_support::NullApp;

Json table() {
    std::ifstream in(GANTRIX_COMMAND_KEYS);
    std::stringstream ss;
    ss << in.rdbuf();
    return Json::parse(ss.str());
}

// Types are matched by their beginning, so the optional form with a trailing "?" gets the same
// value as the required one. A type not listed here gets an empty object.
Json good_value(const std::string& type) {
    if (type.rfind("text", 0) == 0) return "";
    if (type.rfind("i64", 0) == 0 || type == "u32") return 1;
    if (type.rfind("bool", 0) == 0) return false;
    return Json::object();
}

// Text gets a number and the other types get a string, so the value never has the type the key
// asks for.
Json wrong_value(const std::string& type) {
    if (type.rfind("text", 0) == 0) return 5;
    return "x";
}

TEST(CommandKeys, EveryKeyOfTheTableIsReadInOrderByItsHandler) {
    gx::Runtime runtime;
    gx::Router router(runtime);
    gx::register_all_commands(router);
    auto app = std::make_shared<NullApp>();
    auto send = [&](const std::string& cmd, Json args) {
        auto responder = std::make_shared<test_support::RecordingResponder>();
        gx::Request request{cmd, std::move(args), responder, app};
        EXPECT_TRUE(router.route(request)) << cmd;
        return responder->wait();
    };

    Json commands = table()["commands"];
    // Pins the size of the table, so a command added or dropped there has to be changed here too.
    ASSERT_EQ(commands.size(), 25u);
    for (auto& [cmd, keys] : commands.items()) {
        ASSERT_TRUE(gx::command_kind(cmd)) << cmd;
        ASSERT_TRUE(router.handles(cmd)) << cmd;
        std::vector<std::pair<std::string, std::string>> list;
        for (auto& [k, t] : keys.items()) list.emplace_back(k, t.get<std::string>());
        // With keys a, b and c and drop at 1, a is good, b is under test and c is wrong. An answer
        // that names b proves that it is read after a and before c.
        for (std::size_t drop = 0; drop < list.size(); ++drop) {
            const auto& [key, type] = list[drop];
            // A trailing "?" marks a key that may be missing. Its absence is no fault, so only the
            // wrong type is tried for it.
            bool optional = type.back() == '?';
            Json args = Json::object();
            // The keys before it are good, the keys after it wrong: the first fault read is the answer.
            for (std::size_t k = 0; k < list.size(); ++k) {
                if (k < drop) args[list[k].first] = good_value(list[k].second);
                if (k > drop) args[list[k].first] = wrong_value(list[k].second);
            }
            if (!optional) {
                auto [ok, text] = send(cmd, args);
                EXPECT_FALSE(ok) << cmd;
                EXPECT_EQ(text, gx::argument_error(cmd, key, "the key is missing")) << cmd;
            }
            args[key] = wrong_value(type);
            auto [ok, text] = send(cmd, args);
            EXPECT_FALSE(ok) << cmd;
            // Only the beginning, with the command and the key, is compared; the rest describes
            // the type fault and differs from type to type.
            std::string prefix = gx::argument_error(cmd, key, "");
            EXPECT_EQ(text.substr(0, prefix.size()), prefix) << cmd << ": " << text;
        }
    }
    // Every resource-pack command of the command set is in the table.
    for (const auto& info : gx::command_set()) {
        std::string name(info.name);
        // The pack commands are recognised by name, so a new one that is missing from the table
        // fails here. The three excluded names start with rp_ but are not held to the table.
        bool resource_pack = (name.rfind("rp_", 0) == 0 || name.find("texture_pack") != std::string::npos) &&
                             name != "rp_list_mc_versions" && name != "rp_prepare_version" && name != "rp_block_model";
        if (resource_pack) EXPECT_TRUE(commands.contains(name)) << name;
    }
    runtime.shutdown();
}

}  // namespace
