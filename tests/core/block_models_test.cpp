// Block model resolution and block assets on a small cache folder.
#include <gtest/gtest.h>

#include <fstream>

#include "block_models/block_models.hpp"
#include "core/base64.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using gx::Json;
using namespace gx::block_models;

// Creates the missing parent folders first. The stream is a temporary, closed at the end of its
// statement, so the data is on file when the function returns.
void write_all(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << data;
}

// A version folder with model chains, blockstates and textures, and a file outside it that
// names read from the data must never reach.
class BlockCache : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so every test starts from a fresh copy of these files.
    void SetUp() override {
        // The commands look for prepared versions at this path below XDG_DATA_HOME, which the
        // command test points at tmp_. A change here must match the path the program uses.
        version_ = tmp_ / "com.velmor.gantrix/mc-assets/1.0";
        fs::path models = version_ / "assets/minecraft/models/block";
        std::string outside = (tmp_ / "outside").string();
        write_all(tmp_ / "outside/evil.json", R"({"elements":[{"evil":true}]})");
        write_all(tmp_ / "outside/secret.png", "secret");
        auto model = [&](const std::string& name, const std::string& json) { write_all(models / (name + ".json"), json); };
        // "to" is written before "from" on purpose: a later test expects the members of an element
        // sorted by name, which input already in order could not show.
        model("cube", R"({"elements":[{"to":[16,16,16],"from":[0,0,0],"faces":{"up":{"texture":"#top"}}}],"textures":{"particle":"#side"}})");
        model("cube_column", R"({"parent":"block/cube","textures":{"top":"#end","bottom":"#end"}})");
        // Needs several steps to resolve: top comes from cube_column as "#end", and end is given
        // here. The side texture is an object with a sprite instead of a string, and "bad" is a
        // number, which must be dropped.
        model("oak_log", R"({"parent":"minecraft:block/cube_column","textures":{"end":"minecraft:block/oak_log_top","side":{"sprite":"block/oak_log"},"bad":5}})");
        // The particle refers to "#all", which the child below redefines. It must follow the
        // child's value, not the one given here.
        model("parent_all", R"({"parent":"block/cube","textures":{"all":"block/parent_all","particle":"#all"}})");
        model("child_all", R"({"parent":"block/parent_all","textures":{"all":"block/child"}})");
        model("mid", R"({"parent":"block/cube","elements":[{"name":"mid"}]})");
        model("leaf", R"({"parent":"block/mid"})");
        // Covers the ways a texture variable can fail: x and y refer to each other, z names a
        // variable that does not exist, and e is empty once the namespace is taken off. The
        // parents form a loop as well.
        model("cyc_a", R"({"parent":"block/cyc_b","elements":[{"a":1}],"textures":{"x":"#y","y":"#x","z":"#missing","e":"minecraft:","s":"minecraft:block/stone"}})");
        model("cyc_b", R"({"parent":"block/cyc_a"})");
        model("gen", R"({"parent":"builtin/generated","elements":[{}]})");
        model("dots", R"({"parent":"block/../../../outside/evil"})");
        model("abs", R"({"parent":")" + outside + R"(/evil"})");
        // Has elements of its own but a parent that does not exist, which is enough to make the
        // whole model fail.
        model("orphan", R"({"parent":"block/nothere","elements":[{}]})");
        model("noel", R"({"textures":{"all":"block/noel"}})");
        // Zeta and alpha draw the same texture, and only their names decide which one answers. In
        // byte order "Z" (0x5A) comes before "a" (0x61), so Zeta does.
        model("Zeta", R"({"elements":[{"z":1}],"textures":{"all":"block/shared_tex"}})");
        model("alpha", R"({"elements":[{"a":1}],"textures":{"all":"minecraft:block/shared_tex"}})");
        model("evilrefs", R"({"elements":[{}],"textures":{"a":")" + outside + R"(/secret","b":"other:block/x","c":"block/oak_log"}})");
        // The byte 0xFF never occurs in valid UTF-8, so this text cannot be read as JSON.
        model("notutf8", "{\"elements\":[{}],\"textures\":{\"a\":\"\xFF\"}}");

        fs::path states = version_ / "assets/minecraft/blockstates";
        // A variant may be one object, an object with a rotation or a weighted list. The x before
        // the model also serves the check of member order.
        write_all(states / "oak_log.json", R"({"variants":{"axis=y":{"model":"minecraft:block/oak_log"},"axis=x":{"x":90,"model":"minecraft:block/oak_log"},"axis=z":[{"weight":1,"model":"block/oak_log"}]}})");
        // In a multipart state, apply may be an object or a list. Both forms must be searched for
        // models.
        write_all(states / "fence.json", R"({"multipart":[{"apply":{"model":"block/noel"}},{"when":{"n":"true"},"apply":[{"model":"block/orphan"}]}]})");
        write_all(states / "broken.json", "not json");
        write_all(states / "evil.json", R"({"variants":{"":[{"model":"block/abs"},{"model":"block/dots"},{"model":"block/evilrefs"}]}})");
        // Two blocks draw the leaf model; the first by name answers. "block/leafy" is another model.
        write_all(states / "b_leafy.json", R"({"variants":{"":{"model":"minecraft:block/leaf"}}})");
        write_all(states / "a_leafy.json", R"({"variants":{"":{"model":"block/leaf"}}})");
        write_all(states / "0_other.json", R"({"variants":{"":{"model":"block/leafy"}}})");
        // Three and two bytes keep the expected Base64 short: "abc" becomes YWJj and "ab" becomes
        // YWI=.
        write_all(version_ / "assets/minecraft/textures/block/oak_log.png", "abc");
        write_all(version_ / "assets/minecraft/textures/block/oak_log_top.png", "ab");
    }

    fs::path assets() const { return version_ / "assets"; }

    test_support::TempDir tmp_;
    fs::path version_;
};

TEST_F(BlockCache, ResolvesChainsVariablesAndLimits) {
    auto log = resolve_block_model(assets(), "minecraft:block/oak_log");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->elements.size(), 1u);
    // The whole map is compared, so this also proves that "bad" is gone. The particle takes the
    // longest way: "#side" from cube, then the sprite object of oak_log, then its name without a
    // namespace.
    EXPECT_EQ(log->textures, (std::map<std::string, std::string>{{"bottom", "block/oak_log_top"},
                                                                 {"end", "block/oak_log_top"},
                                                                 {"particle", "block/oak_log"},
                                                                 {"side", "block/oak_log"},
                                                                 {"top", "block/oak_log_top"}}));
    auto child = resolve_block_model(assets(), "block/child_all");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->textures.at("all"), "block/child");
    // Variables are resolved after the whole chain is merged. Resolved file by file, this would be
    // block/parent_all.
    EXPECT_EQ(child->textures.at("particle"), "block/child");

    auto leaf = resolve_block_model(assets(), "block/leaf");
    ASSERT_TRUE(leaf);
    ASSERT_EQ(leaf->elements.size(), 1u);
    // The nearest elements win as a whole: those of mid replace those of cube and are not added to
    // them.
    EXPECT_EQ(leaf->elements[0], Json::parse(R"({"name":"mid"})"));

    auto cycle = resolve_block_model(assets(), "block/cyc_a");  // a parent loop stops after 16 files
    ASSERT_TRUE(cycle);
    // The looping and missing variables x, y and z are left out rather than reported, while the
    // empty name stays as an empty string.
    EXPECT_EQ(cycle->textures, (std::map<std::string, std::string>{{"e", ""}, {"s", "block/stone"}}));

    // The last name would lead back to the existing cube model, yet it is refused for its ".."
    // alone. The others fail by a builtin parent, a path out of the folder, a missing file or
    // unreadable text.
    for (const char* none : {"block/gen", "block/dots", "block/abs", "block/orphan", "block/missing", "block/notutf8",
                             "block/../block/cube"}) {
        EXPECT_FALSE(resolve_block_model(assets(), none)) << none;
    }
    auto noel = resolve_block_model(assets(), "block/noel");
    ASSERT_TRUE(noel);
    // A model without elements still resolves, but the texture search in the next test passes over
    // it.
    EXPECT_TRUE(noel->elements.empty());
}

TEST_F(BlockCache, FindsTheModelThatShowsATexture) {
    struct Row {
        const char* texture;
        const char* model;  // nullptr: none
        const char* block;  // the first block drawing the model; nullptr: none
    };
    // child_all is found by the model's own name, since its texture is block/child, and shared_tex
    // through the textures of a model. No model is called leaf_side_top or draws it, yet leaf
    // answers, so the endings _side and _top do not count.
    const Row rows[] = {{"oak_log_top", "oak_log", "oak_log"}, {"child_all", "child_all", nullptr},
                        {"shared_tex", "Zeta", nullptr},       {"noel", nullptr, nullptr},
                        {"nothing", nullptr, nullptr},         {"", nullptr, nullptr},
                        {"leaf_side_top", "leaf", "a_leafy"}};
    for (const auto& r : rows) {
        auto m = block_model_for(assets(), r.texture);
        if (!r.model) {
            EXPECT_FALSE(m) << r.texture;
            continue;
        }
        ASSERT_TRUE(m) << r.texture;
        EXPECT_EQ((*m)["model"], r.model) << r.texture;
        EXPECT_EQ((*m)["block"], r.block ? Json(r.block) : Json(nullptr)) << r.texture;
        EXPECT_FALSE((*m)["elements"].empty());
    }
    auto log = block_model_for(assets(), "oak_log");
    ASSERT_TRUE(log);
    // Element members come out in byte order of their names.
    EXPECT_EQ(gx::to_json_text((*log)["elements"]),
              R"([{"faces":{"up":{"texture":"#top"}},"from":[0,0,0],"to":[16,16,16]}])");
    // The outer members keep a fixed order that is not alphabetical, unlike those inside the
    // elements.
    std::vector<std::string> keys;
    for (const auto& [k, v] : log->items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"model", "block", "elements", "textures"}));
}

TEST_F(BlockCache, CollectsBlockAssetsAndLeavesOutWhatCannotBeRead) {
    // The first two names mean the same block and give one entry. The next three are not valid
    // block names, broken is not JSON and stone has no file; each is skipped without failing the
    // call.
    Json a = collect_block_assets(version_, {"minecraft:oak_log", "oak_log", "a/b", "a b", "..", "broken", "fence", "evil",
                                             "stone"});
    std::vector<std::string> states;
    for (const auto& [k, v] : a["blockstates"].items()) states.push_back(k);
    // Sorted here so that the check does not depend on the order of the answer.
    std::sort(states.begin(), states.end());
    EXPECT_EQ(states, (std::vector<std::string>{"evil", "fence", "oak_log"}));
    EXPECT_EQ(gx::to_json_text(a["blockstates"]["oak_log"]["variants"]["axis=x"]), R"({"model":"minecraft:block/oak_log","x":90})");

    std::vector<std::string> models;
    for (const auto& [k, v] : a["models"].items()) models.push_back(k);
    std::sort(models.begin(), models.end());
    // abs, dots and orphan are referred to by the block states but do not resolve, so they are
    // missing here. noel stays, with an empty list of elements.
    EXPECT_EQ(models, (std::vector<std::string>{"block/evilrefs", "block/noel", "block/oak_log"}));
    EXPECT_EQ(a["models"]["block/noel"]["elements"], Json::array());
    // A texture of another namespace stays as a name in the model, although no image is delivered
    // for it.
    EXPECT_EQ(a["models"]["block/evilrefs"]["textures"]["b"], "other:block/x");

    // Only images found below the version folder appear. The secret file outside is named by
    // evilrefs but must not show up, and block/noel has no image.
    EXPECT_EQ(a["textures"], Json::parse(R"({"block/oak_log":"data:image/png;base64,YWJj","block/oak_log_top":"data:image/png;base64,YWI="})"));

    Json empty = Json::parse(R"({"blockstates":{},"models":{},"textures":{}})");
    EXPECT_EQ(collect_block_assets(version_, {}), empty);
    // A version that was never prepared gives the same three empty maps as an empty list of
    // blocks, not an error.
    EXPECT_EQ(collect_block_assets(tmp_ / "never-prepared", {"oak_log"}), empty);
}

TEST(Base64, PadsToWholeQuads) {
    // Three bytes make four characters, and a shorter rest is filled with "=": one byte leaves two
    // signs, two bytes leave one. The last case has bytes above 0x7F, which would come out wrong
    // if they were taken as negative numbers.
    EXPECT_EQ(gx::base64_encode(""), "");
    EXPECT_EQ(gx::base64_encode("f"), "Zg==");
    EXPECT_EQ(gx::base64_encode("fo"), "Zm8=");
    EXPECT_EQ(gx::base64_encode("foo"), "Zm9v");
    EXPECT_EQ(gx::base64_encode("\xFF\xFE\xFD\xFC"), "//79/A==");
}

TEST_F(BlockCache, CommandsCheckTheirArgumentsAndAnswerNullOrEmptyMaps) {
    // Runs the built program as a child process. Passing the variable through env sets it for the
    // child alone and leaves the test's own environment as it is.
    auto run = [&](const std::string& cmd, const std::string& args) {
        return test_support::run_command(
            {"/usr/bin/env", "XDG_DATA_HOME=" + tmp_.path().string(), GANTRIX_INVOKE_PATH, cmd, args});
    };
    struct Row {
        const char* cmd;
        const char* args;
        bool ok;
        std::string text;  // stdout JSON when ok, else the error line
    };
    // Spaces around a version are trimmed, and a well-formed version that is not there answers
    // null or empty maps. Only a malformed name is an error. An empty text on a successful row
    // means that just the exit status is checked.
    const std::vector<Row> rows = {
        {"rp_block_model", R"({"version":" 1.0 ","texture":"oak_log_top"})", true, ""},
        {"rp_block_model", R"({"version":"9.9","texture":"oak_log_top"})", true, "null"},
        {"rp_block_model", R"({"version":"1.0","texture":"a..b"})", false, "Nieprawidłowa nazwa tekstury."},
        {"rp_block_model", R"({"version":"1.0","texture":"a:b"})", false, "Nieprawidłowa nazwa tekstury."},
        {"rp_block_model", R"({"version":"1.0","texture":"a\\b"})", false, "Nieprawidłowa nazwa tekstury."},
        {"rp_block_model", R"({"version":"1/0","texture":"a"})", false, "Nieprawidłowa nazwa: '1/0'"},
        {"st_block_assets", R"({"version":"9.9","blocks":["oak_log"]})", true, R"({"blockstates":{},"models":{},"textures":{}})"},
        {"st_block_assets", R"({"version":" 1.0","blocks":[]})", true, R"({"blockstates":{},"models":{},"textures":{}})"},
        {"st_block_assets", R"({"version":"a b","blocks":[]})", false, "Nieprawidłowa nazwa: 'a b'"},
    };
    for (const auto& r : rows) {
        auto res = run(r.cmd, r.args);
        EXPECT_EQ(res.exited_ok(), r.ok) << r.args << res.err;
        if (r.ok && !r.text.empty()) {
            // Both sides are parsed, so spacing in the output does not matter; the error line
            // below is compared exactly, with its newline.
            EXPECT_EQ(Json::parse(res.out), Json::parse(r.text)) << r.args;
        }
        if (!r.ok) {
            EXPECT_EQ(res.err, r.text + "\n") << r.args;
        }
    }
    auto model = run("rp_block_model", R"({"version":" 1.0 ","texture":"oak_log_top"})");
    ASSERT_TRUE(model.exited_ok()) << model.err;
    EXPECT_EQ(Json::parse(model.out)["model"], "oak_log");
    auto assets = run("st_block_assets", R"({"version":"1.0","blocks":["oak_log","fence"]})");
    ASSERT_TRUE(assets.exited_ok()) << assets.err;
    // Both images come from oak_log. fence adds none, since noel has no image file and orphan does
    // not resolve.
    EXPECT_EQ(Json::parse(assets.out)["textures"].size(), 2u);
}

}  // namespace
