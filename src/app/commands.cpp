#include "app/commands.hpp"

#include "core/router.hpp"

namespace gx {

void register_all_commands(Router& router) {
    // Each area adds its register_<area>_commands(router) here.
    (void)router;
}

}  // namespace gx
