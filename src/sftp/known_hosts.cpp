/*
 * Keeps a JSON record of SSH host keys and compares a presented key with the one stored for the
 * same host and port. check_host_key() takes the lock, loads and validates the record, then either
 * compares or appends an entry and rewrites the file. The lock is held over all of it, so two
 * callers meeting a new host cannot both record a key or lose each other's entry.
 */
#include "sftp/known_hosts.hpp"
#include "core/files.hpp"
#include "core/text.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "core/app_data.hpp"
#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "core/json.hpp"

namespace gx {

namespace {


// Holds an exclusive lock on "<record>.lock" for the lifetime of the object.
FileLock lock_record(const std::filesystem::path& record) {
    std::filesystem::path path(record.string() + ".lock");
    try {
        return FileLock(path);
    } catch (const Failure& e) {
        throw Failure("known-hosts lock " + path.string() + ": " + e.what());
    }
}

[[noreturn]] void corrupt(const std::filesystem::path& record, const std::string& why) {
    throw Failure("the known-hosts record " + record.string() + " cannot be used (" + why +
                  "); repair or remove it");
}

// The record's entries; a missing file is an empty record.
Json load(const std::filesystem::path& record) {
    std::error_code ec;
    if (!std::filesystem::exists(record, ec)) {
        // exists() sets no error for a plain missing file, so an error here means the place could
        // not be examined; taking that for an empty record would forget the known keys.
        if (ec) corrupt(record, ec.message());
        return Json::array();
    }
    Json doc;
    try {
        doc = parse_json(read_whole_file(record));
    } catch (const std::exception& e) {
        corrupt(record, e.what());
    }
    if (!doc.is_object() || !doc.contains("hosts") || !doc["hosts"].is_array()) corrupt(record, "no host list");
    for (const Json& e : doc["hosts"]) {
        // Checked up front so that the lookup can call get<>() on these fields without type
        // errors; one malformed entry refuses the whole record.
        if (!e.is_object() || !e.contains("host") || !e["host"].is_string() || !e.contains("port") ||
            !e["port"].is_number_unsigned() || e["port"].get<std::uint64_t>() > 65535 || !e.contains("type") ||
            !e["type"].is_string() || !e.contains("key") || !e["key"].is_string())
            corrupt(record, "an entry is malformed");
    }
    return doc["hosts"];
}

}  // namespace

std::filesystem::path known_hosts_path() { return ensure_app_data_dir() / "ssh_known_hosts.json"; }

HostKeyVerdict check_host_key(const std::filesystem::path& record, const std::string& host, std::uint16_t port,
                              const HostKey& key, HostKey* recorded) {
    FileLock lock = lock_record(record);
    Json hosts = load(record);
    for (const Json& e : hosts) {
        // The host is compared as text, so "Host" and "host" are two entries.
        if (e["host"].get<std::string>() != host || e["port"].get<std::uint64_t>() != port) continue;
        HostKey old{e["type"].get<std::string>(), e["key"].get<std::string>()};
        // Filled for Matches as well as Changed; left untouched when the key is new.
        if (recorded) *recorded = old;
        return old.type == key.type && old.data == key.data ? HostKeyVerdict::Matches : HostKeyVerdict::Changed;
    }
    hosts.push_back(Json{{"host", host}, {"port", port}, {"type", key.type}, {"key", key.data}});
    Json doc{{"hosts", hosts}};
    replace_file_atomically(record, doc.dump(2) + "\n");
    return HostKeyVerdict::Recorded;
}

}  // namespace gx
