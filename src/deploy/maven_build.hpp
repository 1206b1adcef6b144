#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "core/json.hpp"

namespace gx {

// The jar files of <projectDir>/dist, sorted by name.
Json list_dist_jars(const std::string& project_dir);

// An installed JDK to use as JAVA_HOME: nothing when the environment's own JAVA_HOME names an
// existing folder, else the "jdk-<major>..." folder of jdk_root with the highest major version.
std::optional<std::filesystem::path> find_java_home(const std::filesystem::path& jdk_root);

// Runs "./mvnw package" (when the project has the wrapper) or "mvn package" in the project folder
// and answers the last 6000 characters of its output; throws Failure when it cannot start or fails.
std::string run_maven_build(const std::string& project_dir, const std::filesystem::path& jdk_root);

}  // namespace gx
