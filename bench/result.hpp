#pragma once
// One machine-readable line per measure, collected by bench/run into its closing table
// (the same line as bench/result.mjs prints).
#include <cstdio>
#include <string>

#include "core/json.hpp"

inline void bench_result(const std::string& measure, const std::string& goal, const std::string& figure, bool met,
                         const std::string& peer = "") {
    gx::Json line = {{"measure", measure}, {"goal", goal}, {"figure", figure}, {"peer", peer}, {"met", met}};
    std::printf("RESULT %s\n", gx::to_json_text(line).c_str());
    std::fflush(stdout);
}

inline std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}
