#pragma once
#include <stdexcept>
#include <string>

namespace gx {

// The one way a command fails: its text goes to the page unchanged.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace gx
