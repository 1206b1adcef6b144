#include "test_support/time_scale.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace test_support {

namespace {

constexpr double kQuietCores = 4;  // the ceilings were set on a machine with at least this many free

}  // namespace

double time_scale() {
    if (const char* v = std::getenv("GANTRIX_TEST_TIME_SCALE"); v && *v) {
        char* end = nullptr;
        const double given = std::strtod(v, &end);
        if (end && *end == '\0' && std::isfinite(given) && given > 0) return given;
    }
    const double cores = static_cast<double>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    double load[2] = {0, 0};
    const int got = getloadavg(load, 2);
    // The busier of the last minute and the last five: a run that has just loaded the machine counts.
    const double busy = got >= 2 ? std::max(load[0], load[1]) : got == 1 ? load[0] : 0;
    return std::max(1.0, kQuietCores / cores) * std::max(1.0, busy / cores);
}

std::chrono::milliseconds scaled(std::chrono::milliseconds limit) {
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(static_cast<double>(limit.count()) * time_scale())));
}

}  // namespace test_support
