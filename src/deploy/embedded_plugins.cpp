/*
 * Looks up plugin jars built into the program, exports them with a config file, and registers the
 * deploy commands on the router. An id counts only when it is in the plugin table and also has
 * packed data; the listing, the name lookup and the byte lookup share that one test. Export reads
 * its arguments, checks them and only then writes below the chosen folder. Problems are reported
 * by throwing Failure.
 */
#include "deploy/embedded_plugins.hpp"
#include "core/text.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "core/failure.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "deploy/maven_build.hpp"

namespace gx {

namespace deploy {
// Does not own its bytes: data points at size bytes held elsewhere, and embedded_jar_bytes hands
// out a view of the same memory.
struct PackedJar {
    std::string_view id;
    const unsigned char* data;
    std::size_t size;
};
// The extern is needed because a const at namespace scope is otherwise private to its own source
// file.
extern const PackedJar kPackedJars[];
extern const std::size_t kPackedJarCount;
}  // namespace deploy

namespace {

// The size must match the rows: an extra row does not compile, but a missing one would leave an
// entry with an empty id. The row order is the order of the listing.
constexpr std::array<EmbeddedPlugin, 20> kPlugins{{
    {"announcer", "TessarinAnnouncer"}, {"chatfilter", "TessarinChatFilter"}, {"core", "TessarinCore"},
    {"crates", "TessarinCrates"},       {"dungeons", "TessarinDungeons"},     {"farming", "TessarinFarming"},
    {"fishing", "TessarinFishing"},     {"generators", "TessarinGenerators"}, {"hud", "TessarinHUD"},
    {"market", "TessarinMarket"},       {"menu", "TessarinMenu"},             {"quests", "TessarinQuests"},
    {"ranks", "TessarinRanks"},         {"redstone", "TessarinRedstone"},     {"shop", "TessarinShop"},
    {"skyblock", "TessarinSkyblock"},   {"spawn", "TessarinSpawn"},           {"spawners", "TessarinSpawners"},
    {"teleport", "TessarinTeleport"},   {"tools", "TessarinTools"},
}};

// Answers null both for an id outside the table and for a listed plugin without packed data.
// Packed data whose id is not in the table stays unreachable.
const deploy::PackedJar* packed(std::string_view id) {
    bool known = false;
    for (const auto& p : kPlugins) known = known || p.id == id;
    if (!known) return nullptr;
    for (std::size_t i = 0; i < deploy::kPackedJarCount; ++i) {
        if (deploy::kPackedJars[i].id == id) return &deploy::kPackedJars[i];
    }
    return nullptr;
}

std::string jar_file_name(std::string_view id) { return "tessarin-" + std::string(id) + "-1.0-SNAPSHOT.jar"; }

// A name joined to the chosen folder must stay inside it.
void check_plain_name(const std::string& name) {
    // Joining an absolute path would replace the folder instead of extending it, and a NUL would
    // cut the name short at the system call. "config.yml" passes; "a/b" and ".." do not.
    bool bad = name == "." || name == ".." || name.find('/') != std::string::npos ||
               name.find('\0') != std::string::npos || std::filesystem::path(name).is_absolute();
    if (bad) throw Failure("Nieprawidłowa nazwa: '" + name + "'");
}

void write_file(const std::filesystem::path& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw Failure(errno_text(errno));
    out.write(data, static_cast<std::streamsize>(size));
    // Buffered bytes may reach the disk only at close, so a full disk can show up first here; the
    // stream is tested after it.
    out.close();
    // Error number 0 would read as success, so EIO stands in when errno holds nothing.
    if (!out) throw Failure(errno_text(errno ? errno : EIO));
}

// A folder that already exists is no error, so exporting twice to the same place works.
void create_dirs(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw Failure(ec.message());
}

Json list_embedded_jars() {
    Json out = Json::array();
    for (const auto& p : kPlugins) {
        const auto* jar = packed(p.id);
        Json entry;
        entry["id"] = p.id;
        entry["filename"] = jar_file_name(p.id);
        // A plugin without packed data stays in the list with size 0.
        entry["size"] = static_cast<std::uint64_t>(jar ? jar->size : 0);
        out.push_back(std::move(entry));
    }
    return out;
}

Json export_plugin_bundle(Call& call) {
    std::string plugin_id = call.args.path("pluginId");
    std::string folder_name = call.args.path("pluginFolderName");
    std::string config_filename = call.args.path("configFilename");
    std::string config_contents = call.args.text("configContents");
    std::string dest_dir = call.args.path("destDir");

    // The id and both names are checked before the first folder is made, so a refused call leaves
    // the disk unchanged.
    auto bytes = embedded_jar_bytes(plugin_id);
    if (!bytes) throw Failure(no_embedded_jar(plugin_id));
    check_plain_name(folder_name);
    check_plain_name(config_filename);

    const std::filesystem::path dest(dest_dir);
    create_dirs(dest);
    // The name lookup cannot come back empty here, as it depends on the same packed() test that
    // the bytes passed above.
    write_file(dest / *embedded_jar_name(plugin_id), reinterpret_cast<const char*>(bytes->data()), bytes->size());
    create_dirs(dest / folder_name);
    write_file(dest / folder_name / config_filename, config_contents.data(), config_contents.size());
    return dest_dir;
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const EmbeddedPlugin> embedded_plugin_table() { return kPlugins; }

std::optional<std::string> embedded_jar_name(std::string_view id) {
    if (!packed(id)) return std::nullopt;
    return jar_file_name(id);
}

std::optional<std::span<const unsigned char>> embedded_jar_bytes(std::string_view id) {
    const auto* jar = packed(id);
    if (!jar) return std::nullopt;
    return std::span<const unsigned char>(jar->data, jar->size);
}

std::string no_embedded_jar(std::string_view id) {
    return "Brak wbudowanego jara dla pluginu '" + std::string(id) + "' w tej appce.";
}

void register_deploy_commands(Router& router) {
    router.on("list_embedded_jars", [](Call&) { return list_embedded_jars(); });
    router.on("export_plugin_bundle", export_plugin_bundle);
    router.on("list_dist_jars", [](Call& call) { return list_dist_jars(call.args.path("projectDir")); });
    router.on("run_maven_build", [](Call& call) {
        std::string project_dir = call.args.path("projectDir");
        // Maven may run for minutes, so the wait happens inside blocking and another thread can
        // serve as worker. Capturing project_dir by reference works because blocking runs the
        // function on this thread before it returns.
        return Json(call.runtime.blocking([&] { return run_maven_build(project_dir, "/usr/lib/jvm"); }));
    });
}

}  // namespace gx
