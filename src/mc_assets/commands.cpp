/*
 * Registers two commands: one lists the versions as id and type pairs, the other prepares a chosen
 * version and emits progress events while it works.
 */
#include "mc_assets/commands.hpp"

#include "core/router.hpp"
#include "core/settings.hpp"
#include "mc_assets/prepare.hpp"

namespace gx {

void register_mc_assets_commands(Router& router) {
    router.on("rp_list_mc_versions", [](Call&) {
        const Settings s = Settings::get();
        // The client is built from the settings read in this call, not kept between calls.
        HttpClient client(HttpLimits{10, s.http_stall_seconds, 120}, s.ca_file);
        Json out = Json::array();
        for (auto& [id, type] : mc_assets::list_versions(client, mc_assets::manifest_url_for(s.manifest_host))) {
            out.push_back(Json{{"id", id}, {"version_type", type}});
        }
        return out;
    });

    router.on("rp_prepare_version", [](Call& call) {
        std::string version = call.args.path("version");
        AppHandle& app = call.app;
        // The callback holds app by reference, so ctx must not outlive the application handle.
        auto ctx = mc_assets::context_from_settings([&app](const Json& payload) { app.emit("rp-download-progress", payload); });
        return mc_assets::prepare_version(ctx, version);
    });
}

}  // namespace gx
