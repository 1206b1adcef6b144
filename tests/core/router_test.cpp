/*
 * Tests the table of commands, the decoder that reads typed arguments out of a request body, and
 * the router that joins a command name to its handler and its answer. The routing tests attach
 * handlers, send a request, and get back whether the router took it together with the responder
 * that collects the answer. Asynchronous handlers run on another thread, so a test waits for the
 * answer before it reads variables the handler wrote. The argument tests skip the router and build
 * the decoder straight on a body, comparing whole error texts, so a change of wording there breaks
 * them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "all_commands.hpp"
#include "core/command_set.hpp"
#include "core/failure.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "test_support/router_doubles.hpp"

namespace {

using gx::CommandKind;
using gx::Json;

using test_support::NullApp;
using test_support::RecordingResponder;

// The router is built on the runtime, so the runtime has to be declared first; members are
// destroyed in reverse, which also takes the router down before the runtime it refers to.
struct Fixture {
    gx::Runtime runtime;
    gx::Router router{runtime};
    std::shared_ptr<NullApp> app = std::make_shared<NullApp>();

    // Each call makes its own responder, so an answer count belongs to exactly one request. The
    // returned flag says whether the router took the name; the answer itself may still be on its
    // way, and callers wait on the responder for it.
    std::pair<bool, std::shared_ptr<RecordingResponder>> send(const std::string& name, gx::ArgsBody body) {
        auto responder = std::make_shared<RecordingResponder>();
        // The request is a local that is gone once this function returns, while an asynchronous
        // command may still be running, so its task cannot lean on this object.
        gx::Request request{name, std::move(body), responder, app};
        bool taken = router.route(request);
        return {taken, responder};
    }
};

TEST(CommandSet, HasSixtyNineCommandsWithTheirKinds) {
    auto set = gx::command_set();
    ASSERT_EQ(set.size(), 69u);
    std::size_t sync = 0;
    // Equal names collapse into one entry here, so a size equal to the table's proves that no name
    // occurs twice.
    std::set<std::string_view> names;
    for (const auto& c : set) {
        names.insert(c.name);
        if (c.kind == CommandKind::Sync) ++sync;
        // Every name is 7 to 26 characters long, and none has 23 or 25. A new command with a name
        // outside these lengths fails here even when the counts are updated.
        EXPECT_GE(c.name.size(), 7u);
        EXPECT_LE(c.name.size(), 26u);
        EXPECT_NE(c.name.size(), 23u);
        EXPECT_NE(c.name.size(), 25u);
    }
    EXPECT_EQ(names.size(), 69u) << "duplicate names";
    EXPECT_EQ(sync, 31u);
    const std::pair<const char*, CommandKind> spot[] = {
        {"rp_list_mc_versions", CommandKind::Async}, {"shop_is_logged_in", CommandKind::Sync},
        {"shop_logout", CommandKind::Sync},          {"list_dist_jars", CommandKind::Sync},
        {"rp_block_model", CommandKind::Async},      {"rp_export_zip", CommandKind::Sync},
        {"rcon_send_command", CommandKind::Async},   {"st_block_assets", CommandKind::Async},
    };
    for (const auto& [name, kind] : spot) {
        // The assertion ends the test on an unknown name, before the next line dereferences an
        // empty result.
        ASSERT_TRUE(gx::command_kind(name)) << name;
        EXPECT_EQ(*gx::command_kind(name), kind) << name;
    }
}

TEST(CommandSet, MatchingIsExact) {
    // Near misses of st_list: other case, a space or newline at either end, one letter short, and
    // the empty name. None may be trimmed or folded into a match.
    for (const char* name : {"st_LIST", "st_list ", " st_list", "ST_LIST", "st_lis", "st_list\n", ""}) {
        EXPECT_FALSE(gx::command_kind(name)) << "'" << name << "'";
    }
    EXPECT_TRUE(gx::command_kind("st_list"));
}

TEST(Router, UnknownNameIsNotTakenAndNotAnswered) {
    Fixture f;
    gx::register_all_commands(f.router);
    gx::register_dev_commands(f.router);
    for (const char* name : {"st_LIST", "dev_echo ", "nothing"}) {
        auto [taken, responder] = f.send(name, Json::object());
        // An unknown name gives back false and leaves the responder untouched, so reporting it is
        // left to whoever called route.
        EXPECT_FALSE(taken) << name;
        EXPECT_EQ(responder->count(), 0u) << name;
    }
    // The name goes into the message as it came: its trailing space and the message's own give two
    // spaces before "not found".
    EXPECT_EQ(gx::command_not_found("st_LIST "), "Command st_LIST  not found");
}

TEST(Router, OnlyCommandsOfTheSetWithTheirKindCanBeAttached) {
    Fixture f;
    // A name outside the command table is refused when the handler is attached, with a
    // logic_error, rather than later when a request arrives.
    EXPECT_THROW(f.router.on("st_LIST", [](gx::Call&) { return Json(); }), std::logic_error);
    EXPECT_NO_THROW(f.router.on("st_list", [](gx::Call&) { return Json::array(); }));
    // Keys that the handler never reads do not make the request fail, not even one called "app".
    auto [taken, responder] = f.send("st_list", Json{{"extra", 1}, {"app", "ignored"}});
    EXPECT_TRUE(taken);
    auto a = responder->wait();
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.text, "[]");
}

// One row per argument value: what the u32 decoder makes of it.
TEST(Args, UnsignedThirtyTwoBitTable) {
    struct Row {
        const char* json;
        bool accepted;
        std::uint32_t value;
        const char* found;
    };
    // The edges are 4294967295, the largest 32-bit value, and 4294967296, one above it. 16.0 is
    // refused although it is a whole number, because the JSON parser stores it as floating point;
    // nothing is converted from text, null or booleans. Accepted rows have no found text, which is
    // read only in the failing branch.
    const Row rows[] = {
        {"0", true, 0, nullptr},
        {"16", true, 16, nullptr},
        {"4294967295", true, 4294967295u, nullptr},
        {"-1", false, 0, "-1"},
        {"16.5", false, 0, "16.5"},
        {"16.0", false, 0, "16.0"},
        {"4294967296", false, 0, "4294967296"},
        {"\"16\"", false, 0, "\"16\""},
        {"null", false, 0, "null"},
        {"true", false, 0, "true"},
    };
    for (const auto& row : rows) {
        gx::ArgsBody body = Json{{"width", Json::parse(row.json)}};
        gx::Args args("rp_make_transparent", body);
        if (row.accepted) {
            EXPECT_EQ(args.u32("width"), row.value) << row.json;
        } else {
            try {
                args.u32("width");
                ADD_FAILURE() << row.json << " was accepted";
            } catch (const gx::Failure& e) {
                EXPECT_EQ(std::string(e.what()),
                          std::string("invalid argument 'width' of command 'rp_make_transparent': expected an "
                                      "unsigned 32-bit integer, found ") + row.found)
                    << row.json;
            }
        }
    }
}

TEST(Args, TextOptionalAndMissingTable) {
    struct Row {
        const char* args;
        const char* key;
        bool optional;
        const char* expect;  // value, "<none>", or the error reason
    };
    // A required text may be empty but not null or missing, while an optional one treats null and
    // missing alike as no value. An array body has no keys, so it reports the key as missing.
    const Row rows[] = {
        {R"({"name":"a"})", "name", false, "a"},
        {R"({"name":""})", "name", false, ""},
        {R"({"name":null})", "name", false, "expected a text, found null"},
        {R"({"name":5})", "name", false, "expected a text, found 5"},
        {R"({})", "name", false, "the key is missing"},
        {R"([])", "name", false, "the key is missing"},
        {R"({"v":null})", "v", true, "<none>"},
        {R"({})", "v", true, "<none>"},
        {R"({"v":"x"})", "v", true, "x"},
        {R"({"v":1})", "v", true, "expected a text or null, found 1"},
    };
    for (const auto& row : rows) {
        gx::ArgsBody body = Json::parse(row.args);
        gx::Args args("cmd_x", body);
        // Holds either the decoded value or the reason of the failure, so one expected column
        // serves both outcomes.
        std::string got;
        try {
            if (row.optional) {
                auto v = args.optional_text(row.key);
                got = v ? *v : "<none>";
            } else {
                got = args.text(row.key);
            }
        } catch (const gx::Failure& e) {
            std::string prefix = std::string("invalid argument '") + row.key + "' of command 'cmd_x': ";
            std::string text = e.what();
            // A search limited to position 0 yields 0 only when the text starts with the prefix.
            // The assertion stops the test otherwise, so the cut below always removes the prefix
            // and leaves the bare reason.
            ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
            got = text.substr(prefix.size());
        }
        EXPECT_EQ(got, row.expect) << row.args;
    }
}

TEST(Args, OtherTypesAndByteBody) {
    // n is the smallest signed 64-bit value and must decode; big is 9223372036854775808, one more
    // than the largest, and must fail instead of wrapping to a negative number.
    gx::ArgsBody body = Json::parse(R"({"n":-9223372036854775808,"big":9223372036854775808,"b":true,"l":["a","b"],"bad":["a",1],"o":{"k":1},"z":null})");
    gx::Args a("c", body);
    EXPECT_EQ(a.i64("n"), INT64_MIN);
    EXPECT_THROW(a.i64("big"), gx::Failure);
    EXPECT_TRUE(a.boolean("b"));
    EXPECT_EQ(a.text_list("l"), (std::vector<std::string>{"a", "b"}));
    EXPECT_THROW(a.text_list("bad"), gx::Failure);
    EXPECT_EQ(a.object("o", "ServerProfile")["k"], 1);
    EXPECT_THROW(a.object("b", "ServerProfile"), gx::Failure);
    EXPECT_FALSE(a.optional_i64("missing"));
    EXPECT_EQ(a.optional_boolean("b"), true);
    EXPECT_EQ(a.optional_boolean("z"), std::nullopt);
    EXPECT_EQ(a.optional_boolean("missing"), std::nullopt);
    try {
        a.optional_boolean("l");
        ADD_FAILURE();
    } catch (const gx::Failure& e) {
        EXPECT_STREQ(e.what(), R"(invalid argument 'l' of command 'c': expected a boolean or null, found ["a","b"])");
    }
    // Comparing addresses shows that both calls give the very element inside the body, not a copy.
    // Null and missing both come back as a null pointer.
    EXPECT_EQ(a.optional_value("o"), &a.value("o"));
    EXPECT_EQ(a.optional_value("z"), nullptr);
    EXPECT_EQ(a.optional_value("missing"), nullptr);

    gx::ArgsBody bytes = gx::Bytes{1, 2, 3};
    gx::Args b("st_write", bytes);
    try {
        b.text("name");
        ADD_FAILURE();
    } catch (const gx::Failure& e) {
        EXPECT_STREQ(e.what(), "invalid argument 'name' of command 'st_write': the arguments came as a byte body, not a JSON object");
    }
}

TEST(Router, ArgumentsAreDecodedInDeclaredOrderAndTheOperationDoesNotRun) {
    Fixture f;
    std::atomic<int> ran{0};
    // The counter rises only after both reads succeed. A failed read throws out of the handler, so
    // it stands for work that must not start on bad arguments.
    f.router.on("st_write", [&](gx::Call& c) {
        c.args.text("name");
        c.args.text("dataBase64");
        ++ran;
        return Json(nullptr);
    });
    struct Row {
        const char* args;
        const char* error;
    };
    // When both arguments are bad, the one read first is reported: in the last row name is 1 and
    // dataBase64 is 2, and only name is mentioned.
    const Row rows[] = {
        {R"({})", "invalid argument 'name' of command 'st_write': the key is missing"},
        {R"({"dataBase64":"AA=="})", "invalid argument 'name' of command 'st_write': the key is missing"},
        {R"({"name":"a.schem"})", "invalid argument 'dataBase64' of command 'st_write': the key is missing"},
        {R"({"name":1,"dataBase64":2})", "invalid argument 'name' of command 'st_write': expected a text, found 1"},
    };
    for (const auto& row : rows) {
        auto [taken, responder] = f.send("st_write", Json::parse(row.args));
        ASSERT_TRUE(taken);
        auto a = responder->wait();
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.text, row.error);
    }
    EXPECT_EQ(ran, 0);
    // Empty text counts as a present argument, so this request gets past both reads and the
    // counter goes from 0 to 1.
    auto [taken, responder] = f.send("st_write", Json{{"name", "a"}, {"dataBase64", ""}});
    EXPECT_TRUE(responder->wait().ok);
    EXPECT_EQ(ran, 1);
}

TEST(Router, SyncAnswersBeforeReturningAsyncAnswersFromItsTask) {
    Fixture f;
    std::thread::id main_id = std::this_thread::get_id();
    std::thread::id sync_thread, async_thread;
    std::mutex gate;
    // Locked before the command is sent, so its handler cannot reach an answer while the count of
    // 0 is being checked.
    gate.lock();
    f.router.on("list_profiles", [&](gx::Call&) {
        sync_thread = std::this_thread::get_id();
        return Json::array();
    });
    f.router.on("rcon_send_command", [&](gx::Call& c) {
        async_thread = std::this_thread::get_id();
        std::lock_guard hold(gate);  // held until the test lets it go
        c.args.text("profileId");
        c.args.text("command");
        return Json("reply");
    });

    auto [sync_taken, sync_r] = f.send("list_profiles", Json::object());
    EXPECT_TRUE(sync_taken);
    EXPECT_EQ(sync_r->count(), 1u) << "a synchronous command answers before route returns";
    EXPECT_EQ(sync_thread, main_id);

    // The command argument is left out on purpose. Its read throws on the worker, which shows that
    // decoding errors there also arrive as an answer; the exception releases the lock before that
    // answer can be given.
    auto [async_taken, async_r] = f.send("rcon_send_command", Json{{"profileId", "p"}});
    EXPECT_TRUE(async_taken);
    EXPECT_EQ(async_r->count(), 0u) << "an asynchronous command answers from its task";
    gate.unlock();
    auto a = async_r->wait();
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text, "invalid argument 'command' of command 'rcon_send_command': the key is missing");
    EXPECT_NE(async_thread, main_id);
}

TEST(Router, FailuresPassUnchangedAndEveryRequestIsAnsweredOnce) {
    Fixture f;
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // returning void.
    f.router.on("app_version", [](gx::Call&) -> Json { throw gx::Failure("Nieprawidłowa nazwa: 'x'"); });
    f.router.on("sftp_list_dir", [](gx::Call&) -> Json { throw std::runtime_error("disk on fire"); });
    auto [t1, r1] = f.send("app_version", Json::object());
    auto [t2, r2] = f.send("sftp_list_dir", Json::object());
    EXPECT_EQ(r1->wait().text, "Nieprawidłowa nazwa: 'x'");
    EXPECT_EQ(r2->wait().text, "disk on fire");
    // The request is already answered, so these two further answers must be dropped and the count
    // stays at 1.
    r1->ok(Json(1));
    r1->fail("again");
    EXPECT_EQ(r1->count(), 1u);
}

// The first command holds its worker until the second has answered: run one after the other,
// the first would give up waiting and answer "alone".
TEST(Router, AsyncCommandsRunConcurrently) {
    Fixture f;
    gx::register_dev_commands(f.router);
    std::promise<void> opened;
    std::shared_future<void> gate = opened.get_future().share();
    // The shared future is captured by value, so the handler keeps its own hold on the gate's
    // state.
    f.router.add_dev("dev_gate", CommandKind::Async, [gate](gx::Call&) {
        bool open = gate.wait_for(test_support::scaled(std::chrono::seconds(20))) == std::future_status::ready;
        return Json(open ? "together" : "alone");
    });
    auto [t1, held] = f.send("dev_gate", Json::object());
    auto [t2, fast] = f.send("dev_sleep", Json{{"ms", 1}});
    EXPECT_EQ(fast->wait().text, "1");
    EXPECT_EQ(held->count(), 0u) << "the later task answers while the first still runs";
    opened.set_value();
    // This wait is longer than the handler's 20 seconds, so a gate that never opened would show up
    // as "alone" rather than as a missing answer. The inner quotes are there because this
    // responder records a text in its JSON form.
    EXPECT_EQ(held->wait(test_support::scaled(std::chrono::seconds(30))).text, "\"together\"");
}

// A text answer reaches the transport as the handler's own buffer: a 10 MB answer is never
// copied on its way (nor encoded), whichever of the two answer calls gives it.
TEST(Router, TextAnswersReachTheTransportWithoutACopy) {
    // Records which delivery call was used: JSON and failures get a prefix, plain text gets none.
    // The buffer's address is noted before the string is moved on.
    struct TextResponder : gx::Responder {
        const char* seen = nullptr;
        std::string text;
        void deliver_ok(std::string json) override { text = "json:" + json; }
        void deliver_fail(std::string t) override { text = "fail:" + t; }
        void deliver_ok_text(std::string t) override {
            seen = t.data();
            text = std::move(t);
        }
    };
    const char* made = nullptr;
    Fixture f;
    f.router.on("app_version", [&](gx::Call&) {
        // 10 MB is far too large to be stored inside the string object, so the characters sit on
        // the heap and a move hands over the same address, while a copy would have a new one.
        std::string big(10u << 20, 'x');
        made = big.data();
        return Json(std::move(big));
    });
    auto responder = std::make_shared<TextResponder>();
    gx::Request request{"app_version", Json::object(), responder, f.app};
    ASSERT_TRUE(f.router.route(request));
    // Read without waiting, which relies on app_version answering before route returns.
    EXPECT_EQ(responder->seen, made) << "the answer was copied";
    EXPECT_EQ(responder->text.size(), 10u << 20);

    // An answer kept by its caller is copied, not taken from it; other values go as JSON.
    auto kept = std::make_shared<TextResponder>();
    // Being const, the value cannot be moved from, so answering with it has to copy the text and
    // leave it intact.
    const Json value("kept");
    kept->ok(value);
    EXPECT_EQ(value, Json("kept"));
    EXPECT_EQ(kept->text, "kept");
    auto other = std::make_shared<TextResponder>();
    other->ok(Json{{"a", 1}});
    EXPECT_EQ(other->text, "json:{\"a\":1}");
}

}  // namespace
