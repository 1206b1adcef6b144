#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "test_support/time_scale.hpp"

namespace test_support {

struct RunResult {
    int status = 0;          // wait status
    bool timed_out = false;  // killed at the time limit
    std::string out;         // everything it wrote to stdout
    std::string err;         // and to stderr

    bool exited_ok() const;  // exited with code 0 in time
};

// Runs argv (no shell) to completion with `input` on its stdin, collecting its
// stdout and stderr. At the time limit its whole process group
// is killed. Throws FixtureError when it cannot be started. The default limit is a harness
// ceiling, scaled for the machine; a given limit is taken as it is.
RunResult run_command(const std::vector<std::string>& argv, const std::string& input = {},
                      std::chrono::milliseconds limit = scaled(std::chrono::seconds(20)));

}  // namespace test_support
