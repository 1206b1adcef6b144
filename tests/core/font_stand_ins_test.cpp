// The font lists' stand-ins, against a fontconfig configuration of the DejaVu fonts alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/web_extension/font_stand_ins.h"
#include "test_support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using Rules = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu";

// A configuration with the DejaVu fonts, a family bound to one of them as the web view accepts
// (same), one renamed by a rule, the generic families (sans-serif is DejaVu Sans), and for DejaVu
// Sans a weak family in front, a strong alias and a weak one at the end (as a system's lists are).
std::string fixture_config(const fs::path& dir) {
    return std::string("<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>") + kDejaVu + "</dir>\n  <cachedir>" +
           (dir / "cache").string() +
           "</cachedir>\n"
           "  <alias binding=\"same\"><family>Aliased Face</family><accept><family>DejaVu Serif</family></accept></alias>\n"
           "  <match target=\"pattern\"><test name=\"family\"><string>Renamed Face</string></test>"
           "<edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>DejaVu Serif</string></edit></match>\n"
           "  <alias binding=\"strong\"><family>DejaVu Sans</family><accept><family>Strong Alias</family></accept></alias>\n"
           "  <alias><family>DejaVu Sans</family><prefer><family>Weak Before</family></prefer></alias>\n"
           "  <alias><family>DejaVu Sans</family><default><family>Weak Tail</family></default></alias>\n"
           "  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>\n"
           "  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>\n"
           "  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>\n"
           "</fontconfig>\n";
}

struct Fixture {
    test_support::TempDir dir;
    fs::path file;
    FcConfig* config = nullptr;

    Fixture() {
        file = dir.path() / "fonts.conf";
        std::ofstream(file) << fixture_config(dir.path());
        config = FcConfigCreate();
        if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) ||
            !FcConfigBuildFonts(config)) {
            ADD_FAILURE() << "the fixture's configuration does not load";
        }
    }
    ~Fixture() { FcConfigDestroy(config); }

    // The fixture's configuration with `rules` in front (the rules include the fixture's file).
    FcConfig* with_rules(const std::string& rules) const {
        FcConfig* c = FcConfigCreate();
        EXPECT_TRUE(FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue));
        EXPECT_TRUE(FcConfigBuildFonts(c));
        return c;
    }
};

Rules pairs_of(const std::string& rules) {
    static const std::regex rule(
        "<test name=\"family\"><string>([^<]*)</string></test><edit name=\"family\" mode=\"assign\" "
        "binding=\"same\"><string>([^<]*)</string>");
    Rules out;
    for (std::sregex_iterator it(rules.begin(), rules.end(), rule), end; it != end; ++it) {
        out.emplace_back((*it)[1], (*it)[2]);
    }
    return out;
}

std::string rules_for(const Fixture& f, std::vector<std::vector<const char*>> lists) {
    std::vector<const char* const*> heads;
    for (auto& l : lists) {
        l.push_back(nullptr);
        heads.push_back(l.data());
    }
    heads.push_back(nullptr);
    int families = -1;
    char* text = gx_font_stand_in_rules(f.config, heads.data(), f.file.c_str(), &families);
    std::string out = text ? text : "";
    std::free(text);
    // The count given beside the rules is the number of families they rename.
    EXPECT_EQ(families, text ? static_cast<int>(pairs_of(out).size()) : -1);
    return out;
}

// The file and face index fontconfig gives `family` with `style` (":bold", ":italic", ...).
std::string matched_face(FcConfig* config, const std::string& family, const std::string& style) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(style.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string out = "(none)";
    FcChar8* file = nullptr;
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out = std::string(reinterpret_cast<const char*>(file)) + "#" + std::to_string(index);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return out;
}

// The family list a lookup of `family` gets, each with its binding: "DejaVu Sans(S) Weak Tail(w)".
std::string family_list(FcConfig* config, const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    std::string out;
    FcValue value;
    FcValueBinding binding;
    for (int id = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, id, &value, &binding) == FcResultMatch; ++id) {
        out += (out.empty() ? "" : " ") + std::string(reinterpret_cast<const char*>(value.u.s)) +
               (binding == FcValueBindingStrong ? "(S)" : "(w)");
    }
    FcPatternDestroy(pattern);
    return out;
}

TEST(FontStandIns, TheLeadingLackingFamiliesOfEachListStandForTheFamilyItFallsBackTo) {
    if (!fs::exists(fs::path(kDejaVu) / "DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts here";
    Fixture f;
    struct Case {
        const char* name;
        std::vector<std::vector<const char*>> lists;
        Rules rules;
    };
    const std::vector<Case> cases = {
        {"lacking families, then an installed one",
         {{"Nowhere One", "Nowhere Two", "DejaVu Sans", "sans-serif"}},
         {{"Nowhere One", "DejaVu Sans"}, {"Nowhere Two", "DejaVu Sans"}}},
        {"an installed family first", {{"DejaVu Sans", "Nowhere One", "sans-serif"}}, {}},
        {"a family bound to an installed one is no lacking family",
         {{"Nowhere One", "Aliased Face", "DejaVu Sans"}},
         {{"Nowhere One", "Aliased Face"}}},
        {"a family a rule renames is no lacking family",
         {{"Nowhere One", "Renamed Face", "DejaVu Sans"}},
         {{"Nowhere One", "Renamed Face"}}},
        {"a generic family is left to the web view", {{"Nowhere One", "sans-serif"}}, {}},
        {"nothing in the list is here", {{"Nowhere One", "Nowhere Two"}}, {}},
        {"a family in two lists follows the first",
         {{"Nowhere One", "DejaVu Sans"}, {"Nowhere One", "Nowhere Two", "DejaVu Serif"}},
         {{"Nowhere One", "DejaVu Sans"}, {"Nowhere Two", "DejaVu Serif"}}},
        {"names with markup characters",
         {{"A&B <\"x'>", "DejaVu Sans Mono"}},
         {{"A&amp;B &lt;&quot;x&apos;&gt;", "DejaVu Sans Mono"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string rules = rules_for(f, c.lists);
        EXPECT_EQ(pairs_of(rules), c.rules);
        EXPECT_EQ(rules.empty(), c.rules.empty());
    }
}

TEST(FontStandIns, AStandInGivesTheFontOfTheFamilyItStandsForAndLeavesTheRestAlone) {
    if (!fs::exists(fs::path(kDejaVu) / "DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts here";
    Fixture f;
    const std::string rules = rules_for(f, {{"Nowhere One", "Nowhere Two", "DejaVu Sans"},
                                            {"Nowhere Mono", "DejaVu Sans Mono"},
                                            {"Nowhere Three", "Aliased Face"}});
    ASSERT_FALSE(rules.empty());
    FcConfig* with = f.with_rules(rules);
    for (const char* style : {"", ":bold", ":italic", ":bold:italic", ":weight=50:pixelsize=13"}) {
        SCOPED_TRACE(style);
        const std::string sans = matched_face(f.config, "DejaVu Sans", style);
        EXPECT_EQ(matched_face(with, "Nowhere One", style), sans);
        EXPECT_EQ(matched_face(with, "Nowhere Two", style), sans);
        EXPECT_EQ(matched_face(with, "DejaVu Sans", style), sans);
        EXPECT_EQ(matched_face(with, "Nowhere Mono", style), matched_face(f.config, "DejaVu Sans Mono", style));
        // The configuration's own rules see the family a stand-in names (its alias here).
        EXPECT_EQ(matched_face(with, "Nowhere Three", style), matched_face(f.config, "DejaVu Serif", style));
        // A family no list names is matched as before.
        EXPECT_EQ(matched_face(with, "Elsewhere", style), matched_face(f.config, "Elsewhere", style));
        EXPECT_EQ(matched_face(with, "serif", style), matched_face(f.config, "serif", style));
    }
    FcConfigDestroy(with);
}

TEST(FontStandIns, AStandInsFamilyListEndsAtItsLastStrongFamily) {
    if (!fs::exists(fs::path(kDejaVu) / "DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts here";
    Fixture f;
    FcConfig* with = f.with_rules(rules_for(f, {{"Nowhere One", "Nowhere Two", "DejaVu Sans"}}));
    const std::string whole = "Weak Before(w) DejaVu Sans(S) Strong Alias(S) Weak Tail(w)";
    ASSERT_EQ(family_list(f.config, "DejaVu Sans"), whole);
    // What the web view keeps of the list: up to the last strong family, weak ones before it too.
    EXPECT_EQ(family_list(with, "Nowhere One"), "Weak Before(w) DejaVu Sans(S) Strong Alias(S)");
    EXPECT_EQ(family_list(with, "Nowhere Two"), "Weak Before(w) DejaVu Sans(S) Strong Alias(S)");
    // The family the list falls back to, named itself, and every other family keep their lists.
    EXPECT_EQ(family_list(with, "DejaVu Sans"), whole);
    EXPECT_EQ(family_list(with, "DejaVu Serif"), family_list(f.config, "DejaVu Serif"));
    FcConfigDestroy(with);
}

TEST(FontStandIns, TheProcessTakesTheRulesInFrontOfItsOwnConfiguration) {
    if (!fs::exists(fs::path(kDejaVu) / "DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts here";
    Fixture f;
    // In a child of its own: the process's configuration is changed for good. The child starts
    // afresh (threadsafe style), so no thread or lock of this process is carried into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", f.file.c_str(), 1);
            // The process runs on the fixture as its own configuration.
            FcConfig* own = f.with_rules(fixture_config(f.dir.path()));
            FcConfigSetCurrent(own);
            // The fixture has no family of the body's list before its generic end, and DejaVu Sans
            // Mono second in the monospace list: one stand-in, for Consolas.
            const int families = gx_use_font_stand_ins();
            const bool ok = families == 1 &&
                            matched_face(nullptr, "Consolas", ":bold") ==
                                matched_face(nullptr, "DejaVu Sans Mono", ":bold") &&
                            matched_face(nullptr, "Segoe UI", "") == matched_face(f.config, "Segoe UI", "");
            // _exit: the child is a fork of a process with threads and static objects of its
            // own (a runtime whose destructor joins threads the child does not have).
            _exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The lists are the interface's own: its style sheet's --font-body and --font-mono.
TEST(FontStandIns, TheListsAreTheInterfaceStyleSheets) {
    std::ifstream in(GANTRIX_UI_STYLES);
    ASSERT_TRUE(in) << GANTRIX_UI_STYLES;
    std::stringstream text;
    text << in.rdbuf();
    const std::string css = text.str();
    const auto list_of = [&](const std::string& name) {
        std::smatch m;
        std::vector<std::string> out;
        if (!std::regex_search(css, m, std::regex("--" + name + ":\\s*([^;]+);"))) return out;
        std::stringstream items(m[1].str());
        for (std::string item; std::getline(items, item, ',');) {
            item = std::regex_replace(item, std::regex("^[\\s'\"]+|[\\s'\"]+$"), "");
            out.push_back(item);
        }
        return out;
    };
    const auto ours = [](const char* const* list) {
        std::vector<std::string> out;
        for (; *list; ++list) out.emplace_back(*list);
        return out;
    };
    EXPECT_EQ(ours(gx_interface_font_lists[0]), list_of("font-body"));
    EXPECT_EQ(ours(gx_interface_font_lists[1]), list_of("font-mono"));
    EXPECT_EQ(gx_interface_font_lists[2], nullptr);
}

}  // namespace
