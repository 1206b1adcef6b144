/*
 * Binds the names of nine file commands to handlers on a Router. Each handler reads its arguments,
 * opens the profile's files anew with open_server_files(), runs the file operation and answers
 * JSON: null when there is nothing to tell, else the listing, the text, the Base64 data or the
 * path written. The handlers capture nothing, so they keep no handle or other state from one
 * command to the next, and a failure leaves them as an exception.
 */
#include "sftp/commands.hpp"

#include "core/atomic_file.hpp"
#include "core/base64.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "deploy/embedded_plugins.hpp"
#include "sftp/server_files.hpp"

namespace gx {

namespace {

using ByteVec = std::vector<std::uint8_t>;

// A view on the same characters, not a copy: the string must outlive the span, as `contents` does
// in sftp_write_file.
std::span<const std::uint8_t> as_bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

Json entries_json(const std::vector<RemoteEntry>& entries) {
    Json out = Json::array();
    for (const RemoteEntry& e : entries) out.push_back(to_json(e));
    return out;
}


}  // namespace

void register_sftp_commands(Router& router) {
    router.on("sftp_list_dir", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string path = call.args.path("path");
        return entries_json(open_server_files(id, call.runtime)->list_dir(path));
    });

    router.on("sftp_read_file", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string path = call.args.path("path");
        return Json(open_server_files(id, call.runtime)->read_text(path));
    });

    router.on("sftp_write_file", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string path = call.args.path("path");
        std::string contents = call.args.text("contents");
        open_server_files(id, call.runtime)->write_file(path, as_bytes(contents));
        return Json(nullptr);
    });

    // JSON strings hold text, so arbitrary bytes travel as Base64 here and in sftp_write_bytes.
    router.on("sftp_read_bytes", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string path = call.args.path("remotePath");
        return Json(base64_encode(open_server_files(id, call.runtime)->read_bytes(path)));
    });

    router.on("sftp_write_bytes", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string path = call.args.path("remotePath");
        // Decoded before the server's files are opened, so text the decoder refuses touches
        // nothing there.
        ByteVec bytes = base64_decode_strict(call.args.text("dataBase64"));
        open_server_files(id, call.runtime)->write_file(path, bytes, true);
        return Json(nullptr);
    });

    router.on("sftp_delete_file", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string path = call.args.path("remotePath");
        open_server_files(id, call.runtime)->remove_file(path);
        return Json(nullptr);
    });

    router.on("sftp_download_file", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string remote = call.args.path("remotePath");
        std::string local = call.args.path("localPath");
        open_server_files(id, call.runtime)->download_to(remote, local);
        return Json(nullptr);
    });

    router.on("sftp_upload_local_file", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string local = call.args.path("localPath");
        std::string remote = call.args.path("remotePath");
        open_server_files(id, call.runtime)->upload_from(local, remote);
        return Json(nullptr);
    });

    router.on("sftp_upload_embedded_jar", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string plugin = call.args.path("pluginId");
        // The jar is looked up first, so an id without one fails before the server's files are
        // opened.
        auto jar = embedded_jar_bytes(plugin);
        if (!jar) throw Failure(no_embedded_jar(plugin));
        // Without a name of its own the jar is called after the id: "demo" becomes "demo.jar".
        std::string name = embedded_jar_name(plugin).value_or(plugin + ".jar");
        // One object serves both the folder lookup and the write.
        auto files = open_server_files(id, call.runtime);
        std::string target = files->plugins_folder() + "/" + name;
        files->write_file(target, *jar);
        // The folder and the file name are chosen here, so the caller is told the resulting path.
        return Json(target);
    });
}

}  // namespace gx
