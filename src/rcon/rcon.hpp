#pragma once
#include <string>

#include "rcon/rcon_packet.hpp"

namespace gx {
class Router;

// Whether the text is empty after removing white space (in the Unicode sense) at both ends.
bool is_blank(const std::string& text);

void register_rcon_commands(Router& router);

}  // namespace gx
