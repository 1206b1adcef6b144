/*
 * Builds a logged-in SFTP session on top of libssh. connect_sftp sets the session options,
 * connects, checks the host key, logs in, opens a channel with the "sftp" subsystem and starts the
 * SftpClient on it; the key check has to come before the log-in, because the log-in sends secrets.
 * LibsshSession owns the raw session, the stream adapter and the client from the beginning, so a
 * throw at a later step releases what exists by then. ChannelStream turns the client's deadlines
 * into the time limits libssh understands.
 */
#include "sftp/ssh_session.hpp"

#include <libssh/libssh.h>
#include <poll.h>

#include <cerrno>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/text.hpp"
#include "platform/credentials.hpp"
#include "sftp/known_hosts.hpp"

namespace gx {

namespace {

using Clock = std::chrono::steady_clock;

// Time limit of the TCP connect, the handshake, the log-in, the channel and the subsystem.
constexpr long kHandshakeSeconds = 10;

// Rounds down to whole milliseconds, so 0 means the deadline has passed or is less than a
// millisecond away. The cap of 1 << 30 (about 12 days) keeps the result inside an int.
int remaining_ms(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

// The SFTP byte stream over a libssh channel.
class ChannelStream final : public SftpChannel {
public:
    // Both handles are borrowed: the LibsshSession that owns this stream must free them only after
    // the stream is gone.
    ChannelStream(ssh_session session, ssh_channel channel) : session_(session), channel_(channel) {}

    void write_all(std::span<const std::uint8_t> bytes, Clock::time_point deadline) override {
        while (!bytes.empty()) {
            // A write blocks while the server's window is closed, for at most the session's
            // time limit: that limit is what is left of this write's own.
            int ms = remaining_ms(deadline);
            if (ms == 0) throw Failure("Timeout");
            // libssh takes the limit in two parts: 2500 ms becomes 2 seconds and 500000
            // microseconds. The setting stays on the session after the write, replacing the
            // handshake limit.
            long seconds = ms / 1000, micros = (ms % 1000) * 1000L;
            ssh_options_set(session_, SSH_OPTIONS_TIMEOUT, &seconds);
            ssh_options_set(session_, SSH_OPTIONS_TIMEOUT_USEC, &micros);
            int n = ssh_channel_write(channel_, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            if (n == SSH_ERROR) throw Failure("I/O: " + std::string(ssh_get_error(session_)));
            // libssh may accept only part of the data, so the span moves past what was taken and
            // the loop offers the rest with the time still left. An accepted count of 0 is retried
            // until the deadline.
            if (n > 0) bytes = bytes.subspan(static_cast<std::size_t>(n));
            else if (Clock::now() >= deadline) throw Failure("Timeout");
            // Looked at only while bytes remain; once everything has been handed over, a closed
            // channel shows up in the next read instead.
            if (!bytes.empty() && ssh_channel_is_closed(channel_)) throw Failure("I/O: the channel was closed");
        }
    }

    std::size_t read_some(std::span<std::uint8_t> into, Clock::time_point deadline) override {
        while (true) {
            // With no time left the read still polls for 1 ms, so bytes that have already arrived
            // are delivered instead of being reported as a time-out.
            int ms = remaining_ms(deadline);
            int n = ssh_channel_read_timeout(channel_, into.data(), static_cast<std::uint32_t>(into.size()), 0,
                                             ms == 0 ? 1 : ms);
            if (n == SSH_ERROR) throw Failure("I/O: " + std::string(ssh_get_error(session_)));
            if (n > 0) return static_cast<std::size_t>(n);
            // Must come before the deadline test: returning 0 means "time-out" to the caller,
            // while an ended stream has to throw.
            if (ssh_channel_is_eof(channel_) || ssh_channel_is_closed(channel_))
                throw Failure("I/O: the server closed the connection");
            if (Clock::now() >= deadline) return 0;
        }
    }

private:
    ssh_session session_;
    ssh_channel channel_;
};

class LibsshSession final : public SftpSession {
public:
    LibsshSession() : session_(ssh_new()) {
        if (!session_) throw Failure("SSH connect failed: out of memory");
    }
    ~LibsshSession() override {
        // The client holds a reference to the stream, and the stream holds the raw handles, so
        // they go in that order and before ssh_free. Left to the automatic member destruction,
        // they would outlive the session.
        client_.reset();
        stream_.reset();
        // Freeing the session frees its channel and closes the socket.
        ssh_free(session_);
    }
    // client_ is null until connect_sftp has created it, so this is valid only on a session that
    // connect_sftp returned.
    SftpClient& sftp() override { return *client_; }

    ssh_session session_;
    ssh_channel channel_ = nullptr;
    std::unique_ptr<ChannelStream> stream_;
    std::unique_ptr<SftpClient> client_;
};

std::string error_of(ssh_session s) {
    const char* e = ssh_get_error(s);
    return e && *e ? e : "unknown error";
}

void init_library() {
    // Connections may be opened from several threads; call_once makes the later ones wait until
    // the first has finished ssh_init.
    static std::once_flag once;
    std::call_once(once, [] { ssh_init(); });
}

HostKey server_key(ssh_session s) {
    ssh_key key = nullptr;
    if (ssh_get_server_publickey(s, &key) != SSH_OK) throw Failure("SSH connect failed: " + error_of(s));
    char* b64 = nullptr;
    HostKey out;
    // ssh_key_type_to_char can answer null, from which a std::string must not be built.
    out.type = ssh_key_type_to_char(ssh_key_type(key)) ? ssh_key_type_to_char(ssh_key_type(key)) : "unknown";
    int rc = ssh_pki_export_pubkey_base64(key, &b64);
    // The exported text is a separate allocation, so the key can be freed before the result is
    // checked, and the throw below leaks nothing.
    ssh_key_free(key);
    if (rc != SSH_OK || !b64) throw Failure("SSH connect failed: the server's host key cannot be read");
    out.data = b64;
    ssh_string_free_char(b64);
    return out;
}

// Needs a finished ssh_connect, because the server's key is known only after the key exchange.
// Only the Changed verdict refuses the connection here; a Failure from the record lookup gets the
// connect prefix and also stops it.
void verify_host(ssh_session s, const ServerProfile& p) {
    HostKey key = server_key(s);
    std::filesystem::path record;
    HostKey old;
    HostKeyVerdict verdict;
    try {
        record = known_hosts_path();
        verdict = check_host_key(record, p.sftp_host, p.sftp_port, key, &old);
    } catch (const Failure& e) {
        throw Failure("SSH connect failed: " + std::string(e.what()));
    }
    if (verdict == HostKeyVerdict::Changed)
        throw Failure("SSH connect failed: the host key of " + p.sftp_host + ":" + std::to_string(p.sftp_port) +
                      " (" + key.type + ") differs from the key recorded in " + record.string() + " (" + old.type +
                      "); the connection was refused. Remove that entry only if the server's key really changed.");
}

std::string read_key_text(const std::string& path) {
    std::string s;
    try {
        s = read_whole_file(path, 1 << 20);
    } catch (const Failure& e) {
        throw Failure("Failed to load private key: " + path + ": " + e.what());
    }
    // ssh_pki_import_privkey_base64 expects a textual key, so a binary file is turned away here
    // with a clearer message.
    if (!valid_utf8(s)) throw Failure("Failed to load private key: the key file is not UTF-8 text");
    return s;
}

// Answers a key's passphrase question when none is stored: never ask on a terminal.
int no_passphrase(const char*, char*, size_t, int, int, void*) { return SSH_ERROR; }

void log_in(LibsshSession& c, const ServerProfile& p) {
    ssh_session s = c.session_;
    int rc = SSH_AUTH_ERROR;
    if (p.auth_method == AuthMethod::PrivateKey) {
        if (!p.private_key_path) throw Failure("No private key path configured for this profile");
        // The same stored secret serves both methods: here it is the passphrase, in the other
        // branch the password. A missing passphrase is no error yet, since the key may not need
        // one.
        std::optional<std::string> passphrase = sftp_secret(p.id);
        std::string text = read_key_text(*p.private_key_path);
        ssh_key key = nullptr;
        int imported = ssh_pki_import_privkey_base64(text.c_str(), passphrase ? passphrase->c_str() : nullptr,
                                                     no_passphrase, nullptr, &key);
        // Overwritten as soon as the import is done, before any of the throws below.
        if (passphrase) std::fill(passphrase->begin(), passphrase->end(), '\0');
        if (imported != SSH_OK || !key) {
            // The import has already failed at this point, so this flag only selects the wording
            // of the error.
            bool encrypted = text.find("ENCRYPTED") != std::string::npos ||
                             text.find("aes256-ctr") != std::string::npos || text.find("bcrypt") != std::string::npos;
            throw Failure(std::string("Failed to load private key: ") +
                          (encrypted && !passphrase ? "the key is encrypted and no passphrase is stored"
                           : encrypted             ? "the key could not be decrypted (wrong passphrase?)"
                                                   : "the key is in no supported format"));
        }
        // libssh picks the RSA signature hash from the server's "server-sig-algs".
        rc = ssh_userauth_publickey(s, nullptr, key);
        ssh_key_free(key);
    } else {
        // The null user name in the log-in calls makes libssh use the one set through
        // SSH_OPTIONS_USER.
        std::optional<std::string> password = sftp_secret(p.id);
        if (!password) throw Failure("No SFTP password stored for this profile");
        rc = ssh_userauth_password(s, nullptr, password->c_str());
        std::fill(password->begin(), password->end(), '\0');
    }
    if (rc == SSH_AUTH_SUCCESS) return;
    // PARTIAL means the server accepted this method but wants a further one; only one method is
    // tried, so it counts as a rejection.
    if (rc == SSH_AUTH_DENIED || rc == SSH_AUTH_PARTIAL) throw Failure("SFTP authentication rejected by server");
    if (rc == SSH_AUTH_AGAIN) throw Failure("Authentication failed: the server did not answer in time");
    throw Failure("Authentication failed: " + error_of(s));
}

}  // namespace

std::unique_ptr<SftpSession> connect_sftp(const ServerProfile& p) {
    init_library();
    auto c = std::make_unique<LibsshSession>();
    ssh_session s = c->session_;
    // libssh reads the port through a pointer to unsigned int, so the profile's value is copied
    // into a variable of exactly that type.
    unsigned int port = p.sftp_port;
    long timeout = kHandshakeSeconds;
    int no = 0;
    // Only the profile decides where to connect: no ssh_config files are read.
    ssh_options_set(s, SSH_OPTIONS_PROCESS_CONFIG, &no);
    // Without this, small requests (the last reads of a file, a close) wait for
    // delayed acknowledgements (Nagle).
    int yes = 1;
    ssh_options_set(s, SSH_OPTIONS_NODELAY, &yes);
    if (ssh_options_set(s, SSH_OPTIONS_HOST, p.sftp_host.c_str()) != SSH_OK ||
        ssh_options_set(s, SSH_OPTIONS_PORT, &port) != SSH_OK ||
        ssh_options_set(s, SSH_OPTIONS_USER, p.sftp_username.c_str()) != SSH_OK ||
        ssh_options_set(s, SSH_OPTIONS_TIMEOUT, &timeout) != SSH_OK)
        throw Failure("SSH connect failed: " + error_of(s));

    if (ssh_connect(s) != SSH_OK) throw Failure("SSH connect failed: " + error_of(s));
    verify_host(s, p);
    log_in(*c, p);

    // The channel belongs to the session and is not freed separately, on failure or later.
    c->channel_ = ssh_channel_new(s);
    if (!c->channel_) throw Failure("Failed to open channel: " + error_of(s));
    int rc = ssh_channel_open_session(c->channel_);
    if (rc == SSH_AGAIN) throw Failure("Failed to open channel: the server did not answer in time");
    if (rc != SSH_OK) throw Failure("Failed to open channel: " + error_of(s));
    rc = ssh_channel_request_subsystem(c->channel_, "sftp");
    if (rc == SSH_AGAIN) throw Failure("Failed to request sftp subsystem: the server did not answer in time");
    if (rc != SSH_OK) throw Failure("Failed to request sftp subsystem: " + error_of(s));

    // Both objects live on the heap, so the client's reference to the stream stays valid when the
    // owning pointer is moved to the caller.
    c->stream_ = std::make_unique<ChannelStream>(s, c->channel_);
    c->client_ = std::make_unique<SftpClient>(*c->stream_);
    try {
        // The client uses its default reply limit of ten seconds here, and its first write
        // replaces the session's handshake limit.
        c->client_->start();
    } catch (const Failure& e) {
        throw Failure("Failed to start SFTP session: " + std::string(e.what()));
    }
    return c;
}

}  // namespace gx
