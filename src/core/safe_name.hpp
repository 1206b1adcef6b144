#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gx {

// A name that may become one path segment: ASCII letters, digits, '-', '.', '_'; not empty,
// not "." or "..". Answers the name unchanged, or throws Failure("Nieprawidłowa nazwa: '<name>'").
std::string check_safe_name(std::string_view name);
bool is_safe_name(std::string_view name);

// The text without Unicode white space (White_Space property) at either end.
std::string trim_white_space(std::string_view text);

// base joined with a relative "/"-separated name that must stay inside base: nothing when the
// name is empty, absolute, holds a backslash, a NUL, an empty piece or a ".." piece ("." pieces
// are dropped).
std::optional<std::filesystem::path> join_inside(const std::filesystem::path& base, std::string_view relative);

}  // namespace gx
