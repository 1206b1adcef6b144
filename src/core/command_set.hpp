#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "core/router.hpp"

namespace gx {

struct CommandInfo {
    std::string_view name;
    CommandKind kind;
};

// The program's fixed command set.
std::span<const CommandInfo> command_set();

// Exact, case-sensitive lookup in the command set.
std::optional<CommandKind> command_kind(std::string_view name);

}  // namespace gx
