#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gx::host {

// The resolved grant of the window: which framework commands its pages may call.
struct PermissionTable {
    std::string window_label;                 // the one window pattern
    std::set<std::string, std::less<>> allowed;  // "plugin:<group>|<command>"
    std::vector<std::string> opener_allow;    // URL patterns, '*' matches any text
    std::vector<std::string> opener_deny;
};

enum class PageOrigin { Local, Foreign };

// nullopt when the request may go on; otherwise the refusal text.
std::optional<std::string> check_request(const PermissionTable& table, PageOrigin origin,
                                         std::string_view window_label, std::string_view name);

// Whether the opener may open this address.
bool url_in_scope(const PermissionTable& table, std::string_view url);

// '*' matches any run of characters (also none); the pattern must match the whole text.
bool glob_match(std::string_view pattern, std::string_view text);

std::string not_allowed_by_acl(std::string_view name);

// The origin ("scheme://host[:port]") of an absolute URI, lower-cased scheme and host; empty when none.
std::string origin_of(std::string_view uri);

}  // namespace gx::host
