/*
 * Decides what a page may ask of the host. check_request judges a command by the page's origin,
 * the window's label and the grant table, while url_in_scope judges an address by the opener's
 * patterns through glob_match. origin_of cuts a URI down to scheme and authority, so that a caller
 * can compare it with a fixed origin by plain equality. The functions keep no state and work on
 * what they are given.
 */
#include "host/acl.hpp"

#include <algorithm>
#include <cctype>

namespace gx::host {

std::string not_allowed_by_acl(std::string_view name) {
    return "Command " + std::string(name) + " not allowed by ACL";
}

std::optional<std::string> check_request(const PermissionTable& table, PageOrigin origin,
                                         std::string_view window_label, std::string_view name) {
    // Pages of any other origin get nothing, the program's own commands included.
    if (origin != PageOrigin::Local) return not_allowed_by_acl(name);
    // A local page may call a command without this prefix from a window of another label too; the
    // table is not asked.
    if (name.rfind("plugin:", 0) != 0) return std::nullopt;
    if (window_label != table.window_label) return not_allowed_by_acl(name);
    if (table.allowed.find(name) == table.allowed.end()) return not_allowed_by_acl(name);
    return std::nullopt;
}

bool glob_match(std::string_view p, std::string_view t) {
    // star is the last '*' seen and mark the end of the text it has taken; a mismatch gives it one
    // more character. With "a*c" and "abcc" the star first takes "b", then "bc", and the pattern
    // ends with the text.
    std::size_t pi = 0, ti = 0, star = std::string_view::npos, mark = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ti;
        } else if (pi < p.size() && p[pi] == t[ti]) {
            ++pi;
            ++ti;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

bool url_in_scope(const PermissionTable& table, std::string_view url) {
    auto matches = [&](const std::vector<std::string>& patterns) {
        return std::any_of(patterns.begin(), patterns.end(),
                           [&](const std::string& pat) { return glob_match(pat, url); });
    };
    // A deny match wins over an allow match, and an empty allow list refuses every address.
    return !matches(table.opener_deny) && matches(table.opener_allow);
}

std::string origin_of(std::string_view uri) {
    auto colon = uri.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(uri.substr(0, colon));
    for (char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    }
    if (uri.substr(colon, 3) != "://") return {};
    auto rest = uri.substr(colon + 3);
    auto end = rest.find_first_of("/?#");
    std::string authority(rest.substr(0, end));
    // Drop user information; it is not part of an origin.
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    if (authority.empty()) return {};
    std::string out = scheme + "://" + authority;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace gx::host
