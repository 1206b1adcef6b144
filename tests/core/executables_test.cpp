// The two executables as a user or a script runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "test_support/run_command.hpp"

namespace {

using test_support::run_command;

// WEXITSTATUS means something only for a child that exited by itself. One ended by a signal gives
// -1, which equals none of the codes expected here, so a crash fails the comparison.
int exit_code(const test_support::RunResult& r) { return WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1; }

TEST(Invoke, AnswersJsonOnStdoutAndErrorsOnStderr) {
    struct Row {
        std::vector<std::string> args;
        int code;
        const char* out;
        const char* err;
    };
    // Code 1 goes with a command that fails or is not found, code 2 with arguments that are not
    // JSON. In `{not json` the literal starts at column 2 and stops matching `null` at its second
    // letter, hence column 3.
    const Row rows[] = {
        {{"dev_echo_async", R"({"text":"ż","count":2})"}, 0, "\"żż\"\n", ""},
        {{"dev_echo", R"({"value":{"a":[1,null]}})"}, 0, "{\"a\":[1,null]}\n", ""},
        {{"dev_echo_async", R"({"text":"x"})"}, 1, "",
         "invalid argument 'count' of command 'dev_echo_async': the key is missing\n"},
        {{"st_LIST"}, 1, "", "Command st_LIST not found\n"},
        {{"dev_echo", "{not json"}, 2, "", "invalid JSON arguments: invalid JSON (invalid literal) at line 1, column 3\n"},
    };
    for (const auto& row : rows) {
        // env sets the variable for the child alone and then becomes the program, so the status
        // read is the program's own.
        std::vector<std::string> argv{"/usr/bin/env", "GANTRIX_DEV_COMMANDS=1", GANTRIX_INVOKE_PATH};
        argv.insert(argv.end(), row.args.begin(), row.args.end());
        auto r = run_command(argv);
        EXPECT_EQ(exit_code(r), row.code) << row.args[0];
        EXPECT_EQ(r.out, row.out) << row.args[0];
        EXPECT_EQ(r.err, row.err) << row.args[0];
    }
}

TEST(Invoke, DevCommandsExistOnlyWhenAskedFor) {
    // `-u` drops a value inherited from the shell that runs the tests, which would otherwise
    // enable the command.
    auto r = run_command({"/usr/bin/env", "-u", "GANTRIX_DEV_COMMANDS", GANTRIX_INVOKE_PATH, "dev_echo", "{}"});
    EXPECT_EQ(exit_code(r), 1);
    EXPECT_EQ(r.err, "Command dev_echo not found\n");
}

TEST(Startup, AFailedContextEndsWithCode101AndOneLineAndNoWindow) {
    // No display is given: the failure must come before any window is made.
    auto r = run_command({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "GANTRIX_TEST_FAIL_CONTEXT=1",
                          GANTRIX_EXE_PATH});
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(exit_code(r), 101);
    EXPECT_EQ(r.err, "the generated context failed during its creation: failure requested by the test hook\n");
}

TEST(Startup, NoDisplayIsAFatalFailureWithCode101) {
    auto r = run_command({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", GANTRIX_EXE_PATH});
    EXPECT_EQ(exit_code(r), 101);
    // Only this part of the message is compared, as the rest may differ between machines.
    EXPECT_NE(r.err.find("error while running the application"), std::string::npos) << r.err;
}

}  // namespace
