/*
 * Makes HTTPS requests with libcurl and turns the outcome into an HttpReply or an HttpError. get,
 * get_range and send all end in exchange, which gathers the body in memory, while get_streaming
 * passes the pieces to the caller's functions. Each request has its own easy handle, set up by
 * configure; connections, TLS sessions and DNS answers are shared through the client's Shared
 * object. The curl callbacks stop a transfer by returning 0, which curl reports only as a write
 * error, so the stored exception and the size cap must be looked at before curl's own result.
 */
#include "core/http.hpp"

#include <curl/curl.h>

#include <cctype>
#include <exception>
#include <memory>
#include <mutex>

#include "core/settings.hpp"

namespace gx {

namespace {

// curl has to be initialised before its other functions are used, and not every build of it allows
// several threads to do so at once; call_once covers all clients.
void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Counts body bytes against the cap; the first byte over it (or a larger announced length) ends the transfer.
struct BodyCap {
    std::uint64_t cap;
    std::uint64_t received = 0;
    // Remembers that the size ended the transfer, which curl's result code alone would not tell.
    bool exceeded = false;

    // Counts before anything is stored, so a piece that crosses the cap is dropped whole: with a
    // cap of 10, 8 bytes received and 4 more coming, the count becomes 12 and the body keeps its
    // 8. For a compressed reply these are decoded bytes, while Content-Length gives the encoded
    // size, so the header check can only end a transfer earlier and does not replace this one.
    bool take(std::size_t n) {
        received += n;
        if (received > cap) exceeded = true;
        return !exceeded;
    }
    // A "Content-Length" header line over the cap; false ends the transfer.
    bool check_header(std::string_view line) {
        constexpr std::string_view name = "content-length:";
        if (line.size() <= name.size()) return true;
        // Header names ignore case. `name` is written in lower case, so only the line's side needs
        // folding.
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return true;
        }
        std::uint64_t value = 0;
        bool digits = false;
        for (char c : line.substr(name.size())) {
            if (c == ' ' || c == '\t') {
                if (digits) break;
                continue;
            }
            if (c < '0' || c > '9') break;
            digits = true;
            // Further digits can only make the number larger, so reading stops once it is past the
            // cap: with a cap of 100, "99999" stops at 999.
            if (value > cap) break;
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (digits && value > cap) exceeded = true;
        return !exceeded;
    }
};

struct Transfer {
    std::string body;
    // Set by a status line; it separates a reply that broke off from a server that never answered.
    bool reply_started = false;
    BodyCap cap;
};

// curl takes a return value other than the number of bytes it offered as a failure and ends the
// transfer.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    if (!t->cap.take(size * count)) return 0;
    t->body.append(data, size * count);
    return size * count;
}

// curl calls this once for each complete header line, the status line included. The line has no
// terminating null, so it is read only through the view.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) t->reply_started = true;
    if (!t->cap.check_header(line)) return 0;
    return size * count;
}

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};

}  // namespace

// Connections and TLS sessions shared by the handles of one client.
struct HttpClient::Shared {
    CURLSH* share = nullptr;
    // One mutex for each kind of shared data: curl passes the kind to lock and unlock, which use
    // it as the index.
    std::mutex locks[CURL_LOCK_DATA_LAST];

    Shared() {
        global_init();
        share = curl_share_init();
        // Without a share handle the client still works, as configure then leaves the option out
        // and each request makes its own connection.
        if (!share) return;
        curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &Shared::lock);
        curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &Shared::unlock);
        // curl keeps this address for the lock functions, so the object must not move; make_shared
        // gives it a fixed place.
        curl_share_setopt(share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }
    // curl does not free a share that an easy handle still uses. Each request destroys its handle
    // before its method returns.
    ~Shared() {
        if (share) curl_share_cleanup(share);
    }
    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
        static_cast<Shared*>(user)->locks[data].lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* user) { static_cast<Shared*>(user)->locks[data].unlock(); }
};

// Settings supply only the stall limit and the CA file here; the other limits keep their initial
// values.
HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) {
    const Settings s = Settings::get();
    limits_.stall_seconds = s.http_stall_seconds;
    ca_file_ = s.ca_file;
}

HttpClient::HttpClient(HttpLimits limits, std::string ca_file)
    : limits_(limits), ca_file_(std::move(ca_file)), shared_(std::make_shared<Shared>()) {}

HttpReply HttpClient::get(const std::string& url) const { return perform(url, std::nullopt); }

// Both ends are included, so 0 and 99 ask for 100 bytes. A server may ignore the range and send
// the whole file with status 200, so the caller has to look for 206.
HttpReply HttpClient::get_range(const std::string& url, std::uint64_t first, std::uint64_t last) const {
    return perform(url, std::to_string(first) + "-" + std::to_string(last));
}

namespace {

// The options every request of a client shares.
void configure(CURL* h, const std::string& url, const HttpLimits& limits, const std::string& ca_file, CURLSH* share,
               char* errbuf) {
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect is not followed: its 3xx status goes back to the caller like any other.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host of the URL; line by line with the
    // peer check, both the issuer and the name must fit.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca_file.c_str());
    if (share) curl_easy_setopt(h, CURLOPT_SHARE, share);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, limits.connect_seconds);
    // With the next option, ends a transfer that stays below one byte a second for stall_seconds.
    // A slow transfer that keeps moving goes on.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, limits.stall_seconds);
    // Zero means no limit on the whole transfer, which leaves the connect and stall limits to end
    // it.
    if (limits.total_seconds > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT, limits.total_seconds);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");  // any encoding curl can decode
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
}

// The buffer holds curl's detailed text when there is one. Callers zero it first, so an empty
// buffer selects the general text of the code.
std::string curl_failure(CURLcode rc, const char* errbuf) {
    return errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
}

HttpFailure classify(CURL* h, CURLcode rc) {
    switch (rc) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
            return HttpFailure::Connect;
        // The code for a timeout does not say what was being waited for. A handshake time still at
        // 0 means that TLS was not yet up, which counts as Connect; after that it is a Timeout.
        case CURLE_OPERATION_TIMEDOUT: {
            curl_off_t tls_done = 0;
            curl_easy_getinfo(h, CURLINFO_APPCONNECT_TIME_T, &tls_done);
            return tls_done > 0 ? HttpFailure::Timeout : HttpFailure::Connect;
        }
        default:
            return HttpFailure::Other;
    }
}

// CR or LF would begin another header line, and a null would cut the text at c_str(). The explicit
// length 3 keeps the null in the set, as a plain literal would end before it.
bool header_value_ok(const std::string& v) { return v.find_first_of(std::string("\r\n\0", 3)) == std::string::npos; }

// State of one streamed transfer. The handle and both functions are borrowed from get_streaming
// and are valid only while it runs.
struct Stream {
    CURL* handle;
    const std::function<void(long, std::optional<std::uint64_t>)>* on_start;
    const std::function<void(std::string_view)>* on_chunk;
    bool started = false;
    bool reply_started = false;
    std::exception_ptr error;
    BodyCap cap;

    // Waits for the first body bytes because the status and the length are known by then. curl
    // gives -1 for a length it does not know, and on_start then gets nothing for it.
    void start() {
        started = true;
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t length = -1;
        curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        (*on_start)(status, length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length)) : std::nullopt);
    }
};

std::size_t on_stream_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* s = static_cast<Stream*>(user);
    // Exceptions must not cross curl's C frames: keep the first and stop the transfer.
    if (!s->cap.take(size * count)) return 0;
    try {
        if (!s->started) s->start();
        (*s->on_chunk)(std::string_view(data, size * count));
    } catch (...) {
        // Held here until curl_easy_perform has returned, when get_streaming throws it again.
        s->error = std::current_exception();
        return 0;
    }
    return size * count;
}

std::size_t on_stream_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto* s = static_cast<Stream*>(user);
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) s->reply_started = true;
    if (!s->cap.check_header(line)) return 0;
    return size * count;
}

}  // namespace

HttpReply HttpClient::perform(const std::string& url, const std::optional<std::string>& range) const {
    return exchange("GET", url, {}, std::nullopt, range);
}

// Calls on_start once and then on_chunk for each piece, which is valid only during that call.
// on_start gets error statuses such as 404 too, and their bodies are streamed the same way. A
// failure can come after pieces were handed over, so the caller must be able to discard them.
void HttpClient::get_streaming(const std::string& url,
                               const std::function<void(long, std::optional<std::uint64_t>)>& on_start,
                               const std::function<void(std::string_view)>& on_chunk) const {
    global_init();
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) throw HttpError("curl_easy_init failed", false);
    CURL* h = handle.get();
    char errbuf[CURL_ERROR_SIZE] = {0};
    configure(h, url, limits_, ca_file_, shared_ ? shared_->share : nullptr, errbuf);
    Stream stream{h, &on_start, &on_chunk};
    stream.cap.cap = limits_.max_body_bytes;
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_stream_body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &stream);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_stream_header);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &stream);
    CURLcode rc = curl_easy_perform(h);
    if (stream.error) std::rethrow_exception(stream.error);
    if (stream.cap.exceeded) throw HttpError(body_too_large(limits_.max_body_bytes), true);
    if (rc != CURLE_OK) {
        throw HttpError(curl_failure(rc, errbuf), stream.reply_started && rc != CURLE_OPERATION_TIMEDOUT,
                        classify(h, rc));
    }
    // A reply without a body may never reach on_stream_body, so on_start is called here. An
    // exception from it can pass straight out, as no curl frame is in between.
    if (!stream.started) stream.start();
}

HttpReply HttpClient::send(const std::string& method, const std::string& url,
                           const std::vector<std::pair<std::string, std::string>>& headers,
                           const std::optional<std::string>& body) const {
    // Checked before a handle is made, so a refused header sends nothing. A colon in a name would
    // move the place where the name ends.
    for (const auto& [name, value] : headers) {
        if (!header_value_ok(name) || !header_value_ok(value) || name.find(':') != std::string::npos) {
            throw HttpError("invalid header value", false, HttpFailure::Other);
        }
    }
    return exchange(method, url, headers, body, std::nullopt);
}

HttpReply HttpClient::exchange(const std::string& method, const std::string& url,
                               const std::vector<std::pair<std::string, std::string>>& headers,
                               const std::optional<std::string>& body, const std::optional<std::string>& range) const {
    global_init();
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) throw HttpError("curl_easy_init failed", false);
    CURL* h = handle.get();
    Transfer transfer;
    transfer.cap.cap = limits_.max_body_bytes;
    char errbuf[CURL_ERROR_SIZE] = {0};
    configure(h, url, limits_, ca_file_, shared_ ? shared_->share : nullptr, errbuf);
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    // curl uses the list without copying it, so it has to live until the transfer is over; `owned`
    // also frees it when an exception leaves the function.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> owned(list, curl_slist_free_all);
    if (list) curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);
    // Changes only the method word of the request; whether a body is sent depends on the options
    // below.
    if (method != "GET") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (body) {
        // curl reads the body from this pointer without copying it. The size is given apart
        // because the body may hold null bytes, and an empty body that is present is still sent,
        // with length 0. curl adds a form Content-Type unless `headers` brings its own.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    if (range) curl_easy_setopt(h, CURLOPT_RANGE, range->c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    CURLcode rc = curl_easy_perform(h);
    if (transfer.cap.exceeded) throw HttpError(body_too_large(limits_.max_body_bytes), true);
    if (rc != CURLE_OK) {
        // A time limit counts as no reply, whatever had arrived before it.
        throw HttpError(curl_failure(rc, errbuf), transfer.reply_started && rc != CURLE_OPERATION_TIMEDOUT,
                        classify(h, rc));
    }
    HttpReply reply;
    // HTTP error statuses are not failures here: a 404 or 500 comes back as a normal reply with
    // its body.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.body = std::move(transfer.body);
    return reply;
}

std::string body_too_large(std::uint64_t cap) {
    // Only whole mebibytes are shortened: 1048576 becomes "1 MiB", while 1048577 is written out in
    // bytes.
    if (cap >= (1ull << 20) && cap % (1ull << 20) == 0) return "the reply is larger than " + std::to_string(cap >> 20) + " MiB";
    return "the reply is larger than " + std::to_string(cap) + " bytes";
}

// A status without an entry keeps its number: 418 gives "418 <unknown status code>".
std::string status_with_reason(long status) {
    const char* reason = nullptr;
    switch (status) {
        case 100: reason = "Continue"; break;
        case 101: reason = "Switching Protocols"; break;
        case 200: reason = "OK"; break;
        case 201: reason = "Created"; break;
        case 202: reason = "Accepted"; break;
        case 204: reason = "No Content"; break;
        case 206: reason = "Partial Content"; break;
        case 300: reason = "Multiple Choices"; break;
        case 301: reason = "Moved Permanently"; break;
        case 302: reason = "Found"; break;
        case 303: reason = "See Other"; break;
        case 304: reason = "Not Modified"; break;
        case 307: reason = "Temporary Redirect"; break;
        case 308: reason = "Permanent Redirect"; break;
        case 400: reason = "Bad Request"; break;
        case 401: reason = "Unauthorized"; break;
        case 403: reason = "Forbidden"; break;
        case 404: reason = "Not Found"; break;
        case 405: reason = "Method Not Allowed"; break;
        case 408: reason = "Request Timeout"; break;
        case 410: reason = "Gone"; break;
        case 416: reason = "Range Not Satisfiable"; break;
        case 429: reason = "Too Many Requests"; break;
        case 500: reason = "Internal Server Error"; break;
        case 501: reason = "Not Implemented"; break;
        case 502: reason = "Bad Gateway"; break;
        case 503: reason = "Service Unavailable"; break;
        case 504: reason = "Gateway Timeout"; break;
        default: break;
    }
    return std::to_string(status) + " " + (reason ? reason : "<unknown status code>");
}

}  // namespace gx
