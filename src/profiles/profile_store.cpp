/*
 * Keeps the server profiles in one JSON file and their secrets in the credential store, and
 * exposes both through router commands. A change runs in a fixed order: take the file lock, load
 * the store, edit it in memory, replace the file. No copy of the store is kept between calls, so a
 * lookup parses the file anew. Secrets are filed under a service name and the profile id, which is
 * the sole link between them and the record.
 */
#include "profiles/profile_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/app_data.hpp"
#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/json.hpp"
#include "core/router.hpp"
#include "platform/credentials.hpp"

namespace gx {

std::filesystem::path profile_store_path() { return ensure_app_data_dir() / "server_profiles.json"; }

ServerProfileStore load_store_file(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return read_store(read_whole_file(path));
}

void save_store_file(const std::filesystem::path& path, const ServerProfileStore& store) {
    replace_file_atomically(path, write_store_pretty(store));
}

ServerProfileStore load_profile_store() { return load_store_file(profile_store_path()); }

void save_profile_store(const ServerProfileStore& store) { save_store_file(profile_store_path(), store); }

void upsert_profile(const ServerProfile& profile, const std::optional<std::string>& sftp,
                    const std::optional<std::string>& rcon) {
    auto path = profile_store_path();
    // Taken before the load and held past the save; otherwise two writers could start from the
    // same list and the later save would drop the other's record.
    FileLock lock = lock_store_file(path);
    ServerProfileStore store = load_store_file(path);
    // Secrets go first, so a failure here leaves the file as it was. A nullopt keeps the stored
    // secret.
    if (sftp) set_secret(kSftpService, profile.id, *sftp);
    if (rcon) set_secret(kRconService, profile.id, *rcon);
    bool replaced = false;
    for (auto& existing : store.profiles) {
        if (existing.id == profile.id) {
            existing = profile;
            replaced = true;
            // Later records with the same id stay unchanged; find_profile_in also stops at the
            // first.
            break;
        }
    }
    if (!replaced) store.profiles.push_back(profile);
    save_store_file(path, store);
}

void remove_profile(const std::string& id) {
    {
        // The inner block releases the lock before the credential store is called.
        auto path = profile_store_path();
        FileLock lock = lock_store_file(path);
        ServerProfileStore store = load_store_file(path);
        std::erase_if(store.profiles, [&](const ServerProfile& p) { return p.id == id; });
        save_store_file(path, store);
    }
    for (const char* service : {kSftpService, kRconService}) {
        // One try for each service, so a failure on the first still lets the second be deleted.
        try {
            delete_secret(service, id);
        } catch (const Failure&) {
            // A missing entry is the common case; the record is gone either way.
        }
    }
}

ServerProfile find_profile(const std::string& id) { return find_profile_in(profile_store_path(), id); }

ServerProfile find_profile_in(const std::filesystem::path& store_file, const std::string& id) {
    ServerProfileStore store = load_store_file(store_file);
    for (const auto& p : store.profiles) {
        if (p.id == id) return p;
    }
    throw Failure("Unknown server profile '" + id + "'");
}

void register_profile_commands(Router& router) {
    router.on("list_profiles", [](Call&) {
        return parse_json(write_profiles_compact(load_profile_store().profiles));
    });
    router.on("save_profile", [](Call& call) {
        const Json& value = call.args.value("profile");
        ServerProfile profile;
        try {
            profile = read_profile(value);
        } catch (const Failure& e) {
            throw Failure(argument_error(call.args.command(), "profile", e.what()));
        }
        for (const std::optional<std::string>* name :
             {&profile.local_path, &profile.private_key_path}) {
            if (*name && (*name)->find('\0') != std::string::npos) {
                throw Failure(argument_error(call.args.command(), "profile", "a path or name cannot hold a NUL character"));
            }
        }
        for (const std::string* name : {&profile.id, &profile.remote_plugins_path}) {
            if (name->find('\0') != std::string::npos) {
                throw Failure(argument_error(call.args.command(), "profile", "a path or name cannot hold a NUL character"));
            }
        }
        auto sftp = call.args.optional_text("sftpSecret");
        auto rcon = call.args.optional_text("rconSecret");
        upsert_profile(profile, sftp, rcon);
        return Json(nullptr);
    });
    router.on("delete_profile", [](Call& call) {
        remove_profile(call.args.path("id"));
        return Json(nullptr);
    });
}

}  // namespace gx
