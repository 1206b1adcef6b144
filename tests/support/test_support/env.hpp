#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {

// Sets an environment variable (or, given nullopt, removes it) for the lifetime of this object and
// then puts back what was there before, also when the test ends early. Make it before anything that
// reads the environment on other threads, so that it outlives them.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* before = std::getenv(name)) before_ = before;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (before_) ::setenv(name_.c_str(), before_->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> before_;
};

}  // namespace test_support
