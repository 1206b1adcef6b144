/*
 * Turns the fixtures folder named at compile time into a path for tests.
 */
#include "test_support/paths.hpp"

#ifndef GANTRIX_FIXTURES_DIR
#error "GANTRIX_FIXTURES_DIR must name the fixtures folder"
#endif

namespace test_support {

std::filesystem::path fixtures_dir() { return std::filesystem::path(GANTRIX_FIXTURES_DIR); }

}  // namespace test_support
