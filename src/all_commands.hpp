#pragma once

namespace gx {
class Router;

// Attaches every area's command handlers to the router.
void register_all_commands(Router& router);

// Removes what killed writers left in the application-data folder (store temporaries, structure
// temporaries, import staging folders). For the start of the program; failures are ignored.
void remove_stale_temporaries_of_data_folder();

// Commands for tests and benchmarks only; never part of the command set.
void register_dev_commands(Router& router);
}  // namespace gx
