#pragma once
#include <memory>

#include "profiles/profiles.hpp"
#include "sftp/sftp_client.hpp"

namespace gx {

// One verified SSH connection with its SFTP session; destroying it closes the connection.
class SftpSession {
public:
    virtual ~SftpSession() = default;
    virtual SftpClient& sftp() = 0;
};

// Connects, checks the host key against the known-hosts record, logs in with the
// profile's password or private key, opens the "sftp" subsystem and starts SFTP.
// Every wait has a time limit. Throws Failure with the connection's error texts.
std::unique_ptr<SftpSession> connect_sftp(const ServerProfile& profile);

}  // namespace gx
