#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace gx {

// One accepted host key: the host text exactly as the profile has it, the port,
// the key's algorithm name and its Base64 key data.
struct HostKey {
    std::string type;
    std::string data;
};

enum class HostKeyVerdict { Recorded, Matches, Changed };

// "ssh_known_hosts.json" in the application-data folder.
std::filesystem::path known_hosts_path();

// Looks the address up and records the key on first use. Updates are serialised
// across threads and processes. An unreadable or corrupt record throws Failure
// (nothing is written then); a changed key answers Changed and writes nothing.
HostKeyVerdict check_host_key(const std::filesystem::path& record, const std::string& host, std::uint16_t port,
                              const HostKey& key, HostKey* recorded = nullptr);

}  // namespace gx
