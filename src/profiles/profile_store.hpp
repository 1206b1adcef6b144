#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "profiles/profiles.hpp"

namespace gx {
class Router;

// "server_profiles.json" in the application-data folder, which is created when missing.
std::filesystem::path profile_store_path();

// The store as it lies on disk now; a missing file is an empty store. Throws Failure.
ServerProfileStore load_profile_store();
// Replaces the whole file with the pretty text of the store. Throws Failure.
void save_profile_store(const ServerProfileStore& store);

// The same on a given file.
ServerProfileStore load_store_file(const std::filesystem::path& path);
void save_store_file(const std::filesystem::path& path, const ServerProfileStore& store);

// Writes the given secrets (an empty text removes the entry), then the record: it
// replaces the first record with its id, or is appended. Throws Failure.
void upsert_profile(const ServerProfile& profile, const std::optional<std::string>& sftp_secret,
                    const std::optional<std::string>& rcon_secret);
// Removes every record with the id, saves, then deletes both secrets of the id.
void remove_profile(const std::string& id);
// The first record with the id, or Failure "Unknown server profile '<id>'"; a store
// that cannot be loaded fails with the load's text.
ServerProfile find_profile(const std::string& id);
ServerProfile find_profile_in(const std::filesystem::path& store_file, const std::string& id);

// list_profiles, save_profile, delete_profile.
void register_profile_commands(Router& router);

}  // namespace gx
