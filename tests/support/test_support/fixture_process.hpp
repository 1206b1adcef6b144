#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "test_support/time_scale.hpp"

namespace test_support {

// Thrown when a fixture cannot be started or does not answer in time.
class FixtureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fixture program (test server) run for the lifetime of this object.
// It is started from an argv (no shell) in its own process group; its stdout
// is read until the line "PORT <n>". Later stdout lines are collected in the
// background. The destructor stops it: SIGTERM, then SIGKILL to its group.
// The default limits are harness ceilings, scaled for the machine.
class FixtureProcess {
public:
    explicit FixtureProcess(std::vector<std::string> argv,
                            std::chrono::milliseconds startup_limit = scaled(std::chrono::seconds(60)));
    ~FixtureProcess();

    FixtureProcess(const FixtureProcess&) = delete;
    FixtureProcess& operator=(const FixtureProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }

    // Stdout lines after the PORT line, read so far.
    std::vector<std::string> lines() const;

    // Line `index` after the PORT line, waiting up to `limit` for it.
    // Throws FixtureError if it does not come in time or the fixture ends first.
    std::string wait_line(std::size_t index,
                          std::chrono::milliseconds limit = scaled(std::chrono::seconds(20))) const;

    // Stops the fixture now (idempotent) and returns its wait status.
    int stop();

private:
    void read_loop();
    std::string describe() const;

    std::vector<std::string> argv_;
    pid_t pid_ = -1;
    int out_fd_ = -1;
    int port_ = 0;
    int status_ = 0;
    bool stopped_ = false;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> before_port_;  // lines before PORT, for error messages
    std::vector<std::string> after_port_;
    bool eof_ = false;
    bool stop_reading_ = false;
    std::thread reader_;
};

}  // namespace test_support
