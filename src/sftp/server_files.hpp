#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "profiles/profiles.hpp"
#include "sftp/local_folder.hpp"

namespace gx {

class Runtime;

// A server's files, wherever they live: the folder of a Local profile or the SFTP server of a
// Remote one, chosen once from the profile. Every call runs as blocking work of the runtime
// (its worker is freed meanwhile) and throws Failure with the same texts as the file commands.
// A path holding a NUL is refused before it reaches the system.
class ServerFiles {
public:
    virtual ~ServerFiles() = default;

    // Entries without "." and "..": folders first, then by name.
    virtual std::vector<RemoteEntry> list_dir(const std::string& path) = 0;
    virtual std::vector<std::uint8_t> read_bytes(const std::string& path) = 0;
    // The file as UTF-8 text; invalid UTF-8 fails.
    virtual std::string read_text(const std::string& path) = 0;
    // Replaces the file whole. A local folder always creates missing parent folders; over SFTP
    // they are created only with `create_parents`.
    virtual void write_file(const std::string& path, std::span<const std::uint8_t> bytes,
                            bool create_parents = false) = 0;
    virtual void remove_file(const std::string& path) = 0;
    // Copies the file to a path of this computer, which is replaced only once the whole file is
    // there (a failure leaves what stood there as it was). Over SFTP the bytes stream through.
    virtual void download_to(const std::string& path, const std::filesystem::path& local) = 0;
    // Replaces the file with a file of this computer, as write_file does. Over SFTP the bytes
    // stream through; the local file's own errors come before any connection is made.
    virtual void upload_from(const std::filesystem::path& local, const std::string& path) = 0;

    // The plugin folder of the profile, without trailing "/".
    const std::string& plugins_folder() const { return plugins_folder_; }

protected:
    explicit ServerFiles(const ServerProfile& profile);

private:
    std::string plugins_folder_;
};

// The files of the profile; an SFTP connection is opened at the first call and closed with the object.
std::unique_ptr<ServerFiles> open_server_files(const ServerProfile& profile, Runtime& runtime);
// The same for a stored profile ("Unknown server profile '<id>'" when there is none).
std::unique_ptr<ServerFiles> open_server_files(const std::string& profile_id, Runtime& runtime);

}  // namespace gx
