#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gx {
class Router;

// An uninstall command line as a program and its arguments: trimmed of white space;
// "quoted program" then white-space separated arguments, or else every piece split
// at white space. The program comes first; it may be empty.
std::vector<std::string> split_command_line(std::string_view line);

// app_version, open_app_data_dir, uninstall_app.
void register_app_commands(Router& router);

}  // namespace gx
