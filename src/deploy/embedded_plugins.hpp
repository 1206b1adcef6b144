#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gx {
class Router;

// The twenty embedded server plugins, in table order.
struct EmbeddedPlugin {
    std::string_view id;
    std::string_view server_name;  // the plugin's own name and its data folder on the server
};
std::span<const EmbeddedPlugin> embedded_plugin_table();

// Exact, case-sensitive lookups by plugin id; nothing for an unknown id.
std::optional<std::string> embedded_jar_name(std::string_view id);
std::optional<std::span<const unsigned char>> embedded_jar_bytes(std::string_view id);

// "Brak wbudowanego jara dla pluginu '{}' w tej appce."
std::string no_embedded_jar(std::string_view id);

void register_deploy_commands(Router& router);

}  // namespace gx
