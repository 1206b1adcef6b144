#include "sftp/known_hosts.hpp"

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

std::mutex g_record_mutex;

std::string system_text(int err) { return std::error_code(err, std::system_category()).message(); }

// Holds an exclusive lock on "<record>.lock" for the lifetime of the object.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) throw Failure("known-hosts lock " + path.string() + ": " + system_text(errno));
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                int err = errno;
                ::close(fd_);
                throw Failure("known-hosts lock " + path.string() + ": " + system_text(err));
            }
        }
    }
    ~FileLock() { ::close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

[[noreturn]] void corrupt(const std::filesystem::path& record, const std::string& why) {
    throw Failure("the known-hosts record " + record.string() + " cannot be used (" + why +
                  "); repair or remove it");
}

// The record's entries; a missing file is an empty record.
Json load(const std::filesystem::path& record) {
    std::error_code ec;
    if (!std::filesystem::exists(record, ec)) {
        if (ec) corrupt(record, ec.message());
        return Json::array();
    }
    std::ifstream in(record, std::ios::binary);
    if (!in) corrupt(record, system_text(errno));
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) corrupt(record, "read error");
    Json doc;
    try {
        doc = parse_json(text.str());
    } catch (const std::exception& e) {
        corrupt(record, e.what());
    }
    if (!doc.is_object() || !doc.contains("hosts") || !doc["hosts"].is_array()) corrupt(record, "no host list");
    for (const Json& e : doc["hosts"]) {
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
    std::lock_guard guard(g_record_mutex);
    FileLock lock(std::filesystem::path(record.string() + ".lock"));
    Json hosts = load(record);
    for (const Json& e : hosts) {
        if (e["host"].get<std::string>() != host || e["port"].get<std::uint64_t>() != port) continue;
        HostKey old{e["type"].get<std::string>(), e["key"].get<std::string>()};
        if (recorded) *recorded = old;
        return old.type == key.type && old.data == key.data ? HostKeyVerdict::Matches : HostKeyVerdict::Changed;
    }
    hosts.push_back(Json{{"host", host}, {"port", port}, {"type", key.type}, {"key", key.data}});
    Json doc{{"hosts", hosts}};
    replace_file_atomically(record, doc.dump(2) + "\n");
    return HostKeyVerdict::Recorded;
}

}  // namespace gx
