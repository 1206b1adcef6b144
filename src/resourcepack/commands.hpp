#pragma once

namespace gx {
class Router;

// The resource-pack commands: the pack store and folders, pack.mcmeta, pack files, ZIP export and
// import, downloads, the texture atlas and index, categories, language names and particles.
void register_resourcepack_commands(Router& router);
}  // namespace gx
