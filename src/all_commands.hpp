#pragma once

namespace gx {
class Router;

// Attaches every area's command handlers to the router.
void register_all_commands(Router& router);

// Commands for tests and benchmarks only; never part of the command set.
void register_dev_commands(Router& router);
}  // namespace gx
