#pragma once
#include <string>
#include <vector>

namespace gx {

// Starts argv[0] (searched in PATH when it has no slash) with the other elements as its
// arguments, each passed as one argument, no shell. The program runs in its own
// session and is not waited for. Throws Failure with the system's error text when
// it cannot be started.
void start_detached(const std::vector<std::string>& argv);

}  // namespace gx
