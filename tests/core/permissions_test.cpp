/*
 * Checks what a page in a window may ask of the program: which commands pass, which addresses may
 * be opened, how an origin is read from a URI and what the content security policy says. The first
 * three tests build the permission table anew with main_window_permissions, and two of them hand
 * it to check_request or url_in_scope. The others call a helper directly or build the application
 * context. Most expected results stand in tables of rows, so a new case is usually one more row.
 * No window is opened and the tests share no state.
 */
#include <gtest/gtest.h>

#include "app_config.hpp"
#include "host/acl.hpp"
#include "host/host.hpp"

namespace {

using gx::host::PageOrigin;

TEST(Permissions, TheWindowGrantHas107FrameworkCommands) {
    auto table = gx::main_window_permissions();
    EXPECT_EQ(table.window_label, "main");
    // The exact count means that adding or dropping a grant has to be matched here. The prefix
    // check below shows that the list names framework commands alone; the program's own commands
    // are decided by another rule.
    EXPECT_EQ(table.allowed.size(), 107u);
    for (const auto& name : table.allowed) EXPECT_EQ(name.rfind("plugin:", 0), 0u) << name;
}

// The rows vary the page's origin, the window's label and the command's name. Names are compared
// exactly: another letter case or a trailing space turns a granted name into a refused one.
TEST(Permissions, CheckTable) {
    auto table = gx::main_window_permissions();
    struct Row {
        PageOrigin origin;
        const char* label;
        const char* name;
        bool allowed;
    };
    const Row rows[] = {
        {PageOrigin::Local, "main", "plugin:window|destroy", true},
        {PageOrigin::Local, "main", "plugin:window|start_dragging", true},
        {PageOrigin::Local, "main", "plugin:window|internal_toggle_maximize", true},
        {PageOrigin::Local, "main", "plugin:process|restart", true},
        {PageOrigin::Local, "main", "plugin:updater|download_and_install", true},
        {PageOrigin::Local, "main", "plugin:dialog|open", true},
        {PageOrigin::Local, "main", "plugin:path|resolve_directory", true},
        {PageOrigin::Local, "main", "plugin:window|set_title", false},
        {PageOrigin::Local, "main", "plugin:window|set_size", false},
        {PageOrigin::Local, "main", "plugin:window|maximize", false},
        {PageOrigin::Local, "main", "plugin:window|show", false},
        {PageOrigin::Local, "main", "plugin:process|exit", false},
        {PageOrigin::Local, "main", "plugin:opener|open_path", false},
        {PageOrigin::Local, "main", "plugin:dialog|confirm", false},
        {PageOrigin::Local, "main", "plugin:webview|create_webview", false},
        {PageOrigin::Local, "main", "plugin:window|DESTROY", false},
        {PageOrigin::Local, "main", "plugin:window|destroy ", false},
        // the program's own commands need no entry from its own pages
        {PageOrigin::Local, "main", "list_profiles", true},
        {PageOrigin::Local, "other", "list_profiles", true},
        // another window gets no framework command
        {PageOrigin::Local, "other", "plugin:window|destroy", false},
        // a page of another origin gets nothing at all
        {PageOrigin::Foreign, "main", "list_profiles", false},
        {PageOrigin::Foreign, "main", "plugin:window|destroy", false},
    };
    for (const auto& row : rows) {
        // An empty result means the request passes; otherwise it holds the text of the refusal.
        // That text has the same form whether the origin, the window or the name was at fault, for
        // example "Command plugin:window|show not allowed by ACL".
        auto refusal = gx::host::check_request(table, row.origin, row.label, row.name);
        EXPECT_EQ(!refusal.has_value(), row.allowed) << row.name << " from " << row.label;
        if (refusal) {
            EXPECT_EQ(*refusal, std::string("Command ") + row.name + " not allowed by ACL");
        }
    }
}

TEST(Permissions, OpenerScope) {
    auto table = gx::main_window_permissions();
    const std::pair<const char*, bool> rows[] = {
        {"https://example.org/a?b#c", true}, {"http://example.org", true}, {"mailto:a@b.c", true},
        {"tel:+48123", true},               {"file:///etc/passwd", false}, {"ftp://example.org", false},
        {"javascript:alert(1)", false},      {"https:/x", false},          {"HTTPS://EXAMPLE.ORG", false},
        {"", false},                         {" https://example.org", false},
    };
    // The scope is matched from the first character and with case, so a leading space or "HTTPS"
    // in capitals is refused, and "https:/x" fails for want of its second slash.
    for (const auto& [url, ok] : rows) EXPECT_EQ(gx::host::url_in_scope(table, url), ok) << url;
}

TEST(Permissions, GlobMatchesWholeText) {
    using gx::host::glob_match;
    EXPECT_TRUE(glob_match("a*", "a"));
    EXPECT_TRUE(glob_match("*b", "aab"));
    // The first star takes "xx" and the second takes "yy", with b between them and c at the end.
    // The next pattern check lacks that c and fails, although the rest matches.
    EXPECT_TRUE(glob_match("a*b*c", "axxbyyc"));
    EXPECT_FALSE(glob_match("a*b*c", "axxbyy"));
    EXPECT_FALSE(glob_match("abc", "abcd"));
    // A star may stand for no characters, so it matches even an empty text.
    EXPECT_TRUE(glob_match("*", ""));
}

TEST(Permissions, OriginOfUri) {
    using gx::host::origin_of;
    const std::pair<const char*, const char*> rows[] = {
        {"gantrix://localhost/index.html", "gantrix://localhost"},
        {"gantrix://localhost", "gantrix://localhost"},
        {"GANTRIX://LocalHost/x", "gantrix://localhost"},
        {"gantrix://localhost.evil.org/index.html", "gantrix://localhost.evil.org"},
        {"gantrix://user@localhost/x", "gantrix://localhost"},
        {"https://localhost:8443/a", "https://localhost:8443"},
        {"data:text/html,hi", ""},
        {"about:blank", ""},
        {"", ""},
    };
    // The scheme and host come back in lower case, user information is dropped and a port is kept.
    // The host is kept whole, so a longer name that merely begins with "localhost" gives a
    // different origin. A URI without "//" and a host gives an empty text.
    for (const auto& [uri, origin] : rows) EXPECT_EQ(origin_of(uri), origin) << uri;
}

TEST(Permissions, PolicyKeepsScriptsToTheProgramAndItsHashes) {
    auto csp = gx::host::content_security_policy({"'sha256-abc='"}, "https://fonts.example", "https://files.example");
    // The hash handed in has to follow 'self' within script-src, and the semicolon in the expected
    // text shows that no further source comes after it.
    EXPECT_NE(csp.find("script-src 'self' 'sha256-abc=';"), std::string::npos) << csp;
    EXPECT_NE(csp.find("frame-src 'none'"), std::string::npos);
    EXPECT_NE(csp.find("style-src 'self' 'unsafe-inline' https://fonts.example;"), std::string::npos);
    EXPECT_EQ(csp.find("unsafe-eval"), std::string::npos);
}

TEST(Configuration, CompiledInValues) {
    // An empty asset table is enough, since only configuration values are looked at.
    gx::host::AssetTable none{};
    auto ctx = gx::build_app_context(none);
    EXPECT_EQ(ctx.config.product_name, "ZUZOZIREROD");
    EXPECT_EQ(ctx.config.version, "1.0.1");
    EXPECT_EQ(ctx.config.identifier, "com.velmor.gantrix");
    EXPECT_EQ(ctx.config.window.label, "main");
    EXPECT_EQ(ctx.config.window.title, "ZUZOZIREROD");
    EXPECT_EQ(ctx.config.window.width, 1280);
    EXPECT_EQ(ctx.config.window.height, 800);
    EXPECT_FALSE(ctx.config.window.decorations);
    EXPECT_TRUE(ctx.config.window.maximized);
    ASSERT_EQ(ctx.config.updater.endpoints.size(), 1u);
    EXPECT_EQ(ctx.config.updater.install_mode, "passive");
    // Only the key's length is compared, so a different key of 152 characters would pass.
    EXPECT_EQ(ctx.config.updater.pubkey.size(), 152u);
    // The package carries the version as well as the configuration, so a new version has to be
    // entered twice in this test.
    EXPECT_EQ(ctx.package.version, "1.0.1");
}

}  // namespace
