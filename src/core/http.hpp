#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gx {

// What kind of transport failure ended a request.
enum class HttpFailure {
    Connect,  // name resolution, TCP connection or TLS set-up failed (also by running out of time)
    Timeout,  // a time limit ran out once connected
    Other,
};

// A failed HTTP request. `reply_started` tells a request that got no reply (could not connect,
// TLS failure, time-out before the status line) from one whose body could not be read.
class HttpError : public std::runtime_error {
public:
    HttpError(const std::string& text, bool reply_started, HttpFailure kind = HttpFailure::Other)
        : std::runtime_error(text), reply_started_(reply_started), kind_(kind) {}
    bool reply_started() const { return reply_started_; }
    HttpFailure kind() const { return kind_; }

private:
    bool reply_started_;
    HttpFailure kind_;
};

struct HttpReply {
    long status = 0;
    std::string body;
};

// Bodies read into memory: a manifest, a catalogue or a version record is far below this.
inline constexpr std::uint64_t kDefaultMaxBodyBytes = 32ull << 20;

struct HttpLimits {
    long connect_seconds = 10;  // TCP and TLS set-up
    long stall_seconds = 30;    // fail when less than one byte a second arrives for this long
    long total_seconds = 0;     // whole request; 0: no limit beyond the stall limit
    // The transfer fails as soon as the body (announced or received) passes this many bytes.
    std::uint64_t max_body_bytes = kDefaultMaxBodyBytes;
};

// "the reply is larger than 32 MiB"
std::string body_too_large(std::uint64_t cap);

// HTTPS GET requests over libcurl: one new handle per request, certificates always verified
// (with the extra CA of the settings when one is set), no redirects followed. Requests made
// through one client (and its copies) reuse its open connections and TLS sessions.
class HttpClient {
public:
    HttpClient();  // limits and CA from the settings
    explicit HttpClient(HttpLimits limits, std::string ca_file = {});

    // The whole reply; throws HttpError.
    HttpReply get(const std::string& url) const;
    // GET with "Range: bytes=<first>-<last>" (inclusive); throws HttpError.
    HttpReply get_range(const std::string& url, std::uint64_t first, std::uint64_t last) const;

    // Any method with extra headers and an optional body; the reply's status is not judged.
    // Header values holding CR, LF or NUL are refused before anything is sent.
    HttpReply send(const std::string& method, const std::string& url,
                   const std::vector<std::pair<std::string, std::string>>& headers,
                   const std::optional<std::string>& body) const;

    // GET that hands the body over as it arrives: on_start(status, content length) once before
    // the first chunk (also for an empty body), then on_chunk for each piece. An exception from a
    // callback ends the transfer and is rethrown here; transfer failures throw HttpError.
    void get_streaming(const std::string& url,
                       const std::function<void(long, std::optional<std::uint64_t>)>& on_start,
                       const std::function<void(std::string_view)>& on_chunk) const;

    const HttpLimits& limits() const { return limits_; }

private:
    HttpReply perform(const std::string& url, const std::optional<std::string>& range) const;
    HttpReply exchange(const std::string& method, const std::string& url,
                       const std::vector<std::pair<std::string, std::string>>& headers,
                       const std::optional<std::string>& body, const std::optional<std::string>& range) const;

    struct Shared;
    HttpLimits limits_;
    std::string ca_file_;
    std::shared_ptr<Shared> shared_;
};

// "404 Not Found"; a code without a standard phrase gives "<code> <unknown status code>".
std::string status_with_reason(long status);

}  // namespace gx
