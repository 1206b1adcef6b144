#pragma once

#include <chrono>

namespace test_support {

// How much slower than a quiet machine of four or more cores this one runs now: 1 there, more
// with fewer cores or a load average above the core count (read at each call, as the load
// changes during a run). GANTRIX_TEST_TIME_SCALE (a positive number) replaces it.
double time_scale();

// A harness ceiling (how long a test waits for a child, a fixture or an answer before it gives
// up) for this machine now. Limits that a test asserts as behaviour are never scaled.
std::chrono::milliseconds scaled(std::chrono::milliseconds limit);

}  // namespace test_support
