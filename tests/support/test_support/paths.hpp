#pragma once

#include <filesystem>

namespace test_support {

// The folder holding the fixture programs (tests/fixtures).
std::filesystem::path fixtures_dir();

}  // namespace test_support
