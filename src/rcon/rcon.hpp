/*
 * Declares the hook that adds the console commands to a router.
 */
#pragma once
#include <string>

#include "rcon/rcon_packet.hpp"

namespace gx {
class Router;

void register_rcon_commands(Router& router);

}  // namespace gx
