/*
 * Looks up the uninstall command of a program in two JSON files, the user's before the system's.
 * The files are read afresh on each lookup, so changes show at once, and the first usable entry
 * ends the search.
 */
#include "platform/installed_programs.hpp"

#include "core/files.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/json.hpp"
#include "core/settings.hpp"

namespace gx {

namespace {

// A registry text value: trailing zero characters are not part of it.
std::optional<std::string> text_value(const Json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return std::nullopt;
    // Only zeros at the end go: "App\0\0" becomes "App", while one in the middle stays and
    // prevents a match.
    std::string text = it->get<std::string>();
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

}  // namespace

std::vector<std::filesystem::path> installed_programs_files() {
    std::filesystem::path user, system = "/etc/gantrix/installed-programs.json";
    // A variable that is set but empty counts as not set.
    if (const char* v = std::getenv("GANTRIX_USER_INSTALLED_PROGRAMS"); v && *v) {
        user = v;
    } else {
        user = Settings::get().data_root / "gantrix-installed-programs.json";
    }
    if (const char* v = std::getenv("GANTRIX_SYSTEM_INSTALLED_PROGRAMS"); v && *v) system = v;
    return {user, system};
}

std::optional<std::string> find_uninstall_string(std::string_view display_name) {
    for (const auto& file : installed_programs_files()) {
        auto text = try_read_whole_file(file);
        if (!text) continue;
        auto parsed = try_parse_json(*text);
        if (!parsed || !parsed->is_array()) continue;
        const Json& doc = *parsed;
        for (const auto& entry : doc) {
            if (!entry.is_object()) continue;
            auto name = text_value(entry, "DisplayName");
            if (!name || *name != display_name) continue;
            // An entry with the right name but no command does not end the search; a later entry
            // or the system file may still supply one.
            if (auto command = text_value(entry, "UninstallString")) return command;
        }
    }
    return std::nullopt;
}

}  // namespace gx
