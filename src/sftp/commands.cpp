#include "sftp/commands.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "app/profile_store.hpp"
#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "core/router.hpp"
#include "core/runtime.hpp"
#include "core/text.hpp"
#include "deploy/embedded_plugins.hpp"
#include "core/base64.hpp"
#include "sftp/local_folder.hpp"
#include "sftp/remote_files.hpp"
#include "sftp/ssh_session.hpp"

namespace gx {

namespace {

using ByteVec = std::vector<std::uint8_t>;

std::span<const std::uint8_t> as_bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

Json entries_json(const std::vector<RemoteEntry>& entries) {
    Json out = Json::array();
    for (const RemoteEntry& e : entries) out.push_back(to_json(e));
    return out;
}

std::string system_text(int err) { return std::error_code(err, std::system_category()).message(); }

// One SSH connection for the work, on the pool for blocking work; closed when it returns.
template <class F>
auto over_sftp(Call& call, const ServerProfile& profile, F&& work) {
    return call.runtime.blocking([&] {
        std::unique_ptr<SftpSession> session = connect_sftp(profile);
        return work(session->sftp());
    });
}

ByteVec read_local_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Failure(system_text(errno));
    ByteVec out;
    std::uint8_t buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            throw Failure(system_text(err));
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

void write_local_file(const std::string& path, const ByteVec& bytes) {
    write_file_in_place(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

ByteVec read_bytes(Call& call, const ServerProfile& profile, const std::string& path) {
    if (auto folder = local_server_folder(profile)) return local_read_bytes(*folder, path);
    return over_sftp(call, profile, [&](SftpClient& sftp) { return remote_read_file(sftp, path); });
}

}  // namespace

void register_sftp_commands(Router& router) {
    router.on("sftp_list_dir", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string path = call.args.path("path");
        ServerProfile profile = find_profile(id);
        if (auto folder = local_server_folder(profile)) return entries_json(local_list_dir(*folder, path));
        return over_sftp(call, profile, [&](SftpClient& sftp) { return entries_json(remote_list_dir(sftp, path)); });
    });

    router.on("sftp_read_file", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string path = call.args.path("path");
        ServerProfile profile = find_profile(id);
        if (auto folder = local_server_folder(profile)) return Json(local_read_text(*folder, path));
        ByteVec bytes = over_sftp(call, profile, [&](SftpClient& sftp) { return remote_read_file(sftp, path); });
        std::string text(bytes.begin(), bytes.end());
        if (utf8_lossy(text) != text) throw Failure("stream did not contain valid UTF-8");
        return Json(std::move(text));
    });

    router.on("sftp_write_file", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string path = call.args.path("path");
        std::string contents = call.args.text("contents");
        ServerProfile profile = find_profile(id);
        if (auto folder = local_server_folder(profile)) {
            local_write_file(*folder, path, as_bytes(contents));
            return Json(nullptr);
        }
        over_sftp(call, profile, [&](SftpClient& sftp) {
            remote_write_file(sftp, path, as_bytes(contents));
            return 0;
        });
        return Json(nullptr);
    });

    router.on("sftp_read_bytes", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string path = call.args.path("remotePath");
        ServerProfile profile = find_profile(id);
        return Json(base64_encode(read_bytes(call, profile, path)));
    });

    router.on("sftp_write_bytes", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string path = call.args.path("remotePath");
        std::string data = call.args.text("dataBase64");
        ByteVec bytes = base64_decode_strict(data);
        ServerProfile profile = find_profile(id);
        if (auto folder = local_server_folder(profile)) {
            local_write_file(*folder, path, bytes);
            return Json(nullptr);
        }
        over_sftp(call, profile, [&](SftpClient& sftp) {
            remote_create_parents(sftp, path);
            remote_write_file(sftp, path, bytes);
            return 0;
        });
        return Json(nullptr);
    });

    router.on("sftp_delete_file", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string path = call.args.path("remotePath");
        ServerProfile profile = find_profile(id);
        if (auto folder = local_server_folder(profile)) {
            local_remove_file(*folder, path);
            return Json(nullptr);
        }
        over_sftp(call, profile, [&](SftpClient& sftp) {
            sftp.remove(path);
            return 0;
        });
        return Json(nullptr);
    });

    router.on("sftp_download_file", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string remote = call.args.path("remotePath");
        std::string local = call.args.path("localPath");
        ServerProfile profile = find_profile(id);
        ByteVec bytes = read_bytes(call, profile, remote);
        call.runtime.blocking([&] { write_local_file(local, bytes); });
        return Json(nullptr);
    });

    router.on("sftp_upload_local_file", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string local = call.args.path("localPath");
        std::string remote = call.args.path("remotePath");
        ServerProfile profile = find_profile(id);
        ByteVec bytes = call.runtime.blocking([&] { return read_local_file(local); });
        if (auto folder = local_server_folder(profile)) {
            local_write_file(*folder, remote, bytes);
            return Json(nullptr);
        }
        over_sftp(call, profile, [&](SftpClient& sftp) {
            remote_write_file(sftp, remote, bytes);
            return 0;
        });
        return Json(nullptr);
    });

    router.on("sftp_upload_embedded_jar", [](Call& call) {
        std::string id = call.args.path("profileId");
        std::string plugin = call.args.path("pluginId");
        auto jar = embedded_jar_bytes(plugin);
        if (!jar) throw Failure(no_embedded_jar(plugin));
        std::string name = embedded_jar_name(plugin).value_or(plugin + ".jar");
        ServerProfile profile = find_profile(id);
        std::string base = profile.remote_plugins_path;
        while (!base.empty() && base.back() == '/') base.pop_back();
        std::string target = base + "/" + name;
        std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(jar->data()), jar->size());
        if (auto folder = local_server_folder(profile)) {
            local_write_file(*folder, target, bytes);
            return Json(target);
        }
        over_sftp(call, profile, [&](SftpClient& sftp) {
            remote_write_file(sftp, target, bytes);
            return 0;
        });
        return Json(target);
    });
}

}  // namespace gx
