#pragma once

namespace gx {
class Router;

// The nine file commands of a server profile: over SFTP, or in a Local profile's folder.
void register_sftp_commands(Router& router);

}  // namespace gx
