/*
 * Finds out whether a newer release exists, remembers the offer and later downloads its installer.
 * check_for_update fetches the manifest, lets read_release_manifest judge it against the current
 * version, and stores an accepted offer under a fresh rid. pending_update turns that rid back into
 * the offer, which is what download_verified takes. The stored offers are shared state behind a
 * mutex, and they last only as long as the process. Installer bytes stay in memory until the
 * signature check has passed, and only then is the disk touched.
 */
#include "updater/updater.hpp"
#include "core/text.hpp"

#include <sys/stat.h>

#include <atomic>
#include <charconv>
#include <map>
#include <mutex>

#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "core/http.hpp"
#include "core/minisign.hpp"

namespace gx::updater {

namespace {

struct Version {
    std::uint64_t major = 0, minor = 0, patch = 0;
    std::string pre;
};

// Splits a version text and throws unless it has exactly three numbers. "1.2.3-rc.1+b7" first
// loses "+b7", then yields pre "rc.1" and the numbers 1, 2 and 3. The build part must go first, or
// a dash inside it would be taken for the start of a pre-release.
Version parse_version(const std::string& text) {
    std::string core = text.substr(0, text.find('+'));
    Version v;
    if (auto dash = core.find('-'); dash != std::string::npos) {
        v.pre = core.substr(dash + 1);
        core = core.substr(0, dash);
        if (v.pre.empty()) throw Failure("invalid version '" + text + "'");
    }
    std::uint64_t* parts[] = {&v.major, &v.minor, &v.patch};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t end = i < 2 ? core.find('.', pos) : core.size();
        // Catches a missing dot, as in "1.2", and an empty part, as in "1..3".
        if (end == std::string::npos || end == pos) throw Failure("invalid version '" + text + "'");
        auto [p, ec] = std::from_chars(core.data() + pos, core.data() + end, *parts[i]);
        // Fails on a number too large for 64 bits as well as on characters left over after the
        // digits, as in "1.2.3x".
        if (ec != std::errc() || p != core.data() + end) throw Failure("invalid version '" + text + "'");
        pos = end + 1;
    }
    return v;
}

// Pre-release identifiers compare numerically when both are numbers, else as text.
int compare_pre(const std::string& a, const std::string& b) {
    if (a == b) return 0;
    if (a.empty()) return 1;  // a release is newer than its pre-releases
    if (b.empty()) return -1;
    std::size_t i = 0, j = 0;
    while (i <= a.size() && j <= b.size()) {
        std::size_t ie = a.find('.', i), je = b.find('.', j);
        std::string x = a.substr(i, ie == std::string::npos ? std::string::npos : ie - i);
        std::string y = b.substr(j, je == std::string::npos ? std::string::npos : je - j);
        bool xn = !x.empty() && x.find_first_not_of("0123456789") == std::string::npos;
        bool yn = !y.empty() && y.find_first_not_of("0123456789") == std::string::npos;
        if (x != y) {
            // Digit strings are compared by length and then as text, so no length can overflow an
            // integer: "9" is below "10" because it is shorter, and "10" is below "11" by its
            // characters.
            if (xn && yn) return x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : (x < y ? -1 : 1);
            // A numeric identifier ranks below a textual one, so "1" comes before "alpha".
            if (xn != yn) return xn ? -1 : 1;
            return x < y ? -1 : 1;
        }
        // All identifiers so far were equal, so the text that ends first is the lower one: "rc"
        // comes before "rc.1".
        if (ie == std::string::npos || je == std::string::npos) {
            if (ie == je) return 0;
            return ie == std::string::npos ? -1 : 1;
        }
        i = ie + 1;
        j = je + 1;
    }
    return 0;
}

// Guards pending, which must be touched only with this lock held. next_rid is atomic and is raised
// outside it.
std::mutex pending_mutex;
std::map<long, UpdateOffer> pending;
// Counting starts at 1, so a kept offer never carries the 0 that a fresh UpdateOffer has.
std::atomic<long> next_rid{1};

}  // namespace

int compare_versions(const std::string& a, const std::string& b) {
    Version x = parse_version(a), y = parse_version(b);
    if (x.major != y.major) return x.major < y.major ? -1 : 1;
    if (x.minor != y.minor) return x.minor < y.minor ? -1 : 1;
    if (x.patch != y.patch) return x.patch < y.patch ? -1 : 1;
    return compare_pre(x.pre, y.pre);
}

std::optional<UpdateOffer> read_release_manifest(const std::string& text, const std::string& current) {
    auto parsed = try_parse_json(text);
    if (!parsed || !parsed->is_object()) throw Failure("the release manifest is not valid JSON");
    Json& manifest = *parsed;
    if (!manifest.contains("version") || !manifest["version"].is_string()) {
        throw Failure("the release manifest has no version");
    }
    std::string version = manifest["version"].get<std::string>();
    // One leading "v" is dropped from the manifest's version, so "v1.4.0" is read as "1.4.0". The
    // current version gets no such treatment and must come without it.
    if (!version.empty() && version[0] == 'v') version.erase(0, 1);
    // Decided before the platform entry is looked at: a release that is not newer answers nothing
    // even when it has no installer for this platform, instead of failing.
    if (compare_versions(version, current) <= 0) return std::nullopt;

    const Json* entry = nullptr;
    if (manifest.contains("platforms") && manifest["platforms"].is_object() &&
        manifest["platforms"].contains(kUpdatePlatform)) {
        entry = &manifest["platforms"][kUpdatePlatform];
    }
    if (!entry || !entry->is_object() || !entry->contains("url") || !(*entry)["url"].is_string()) {
        throw Failure(std::string("the release has no installer for ") + kUpdatePlatform);
    }
    UpdateOffer offer;
    offer.current_version = current;
    offer.version = version;
    if (manifest.contains("pub_date") && manifest["pub_date"].is_string()) offer.date = manifest["pub_date"];
    if (manifest.contains("notes") && manifest["notes"].is_string()) offer.body = manifest["notes"].get<std::string>();
    // This has to stay a copy. entry points into the same document, and moving it out here would
    // empty what the next two statements read.
    offer.raw = manifest;
    offer.url = (*entry)["url"].get<std::string>();
    if (entry->contains("signature") && (*entry)["signature"].is_string()) offer.signature = (*entry)["signature"];
    return offer;
}

std::optional<UpdateOffer> check_for_update(const std::string& endpoint, const std::string& current,
                                            const std::string& ca_file) {
    HttpClient client(HttpLimits{10, 30, 60}, ca_file);
    HttpReply reply;
    try {
        reply = client.get(endpoint);
    } catch (const HttpError& e) {
        throw Failure(std::string("could not fetch the release manifest: ") + e.what());
    }
    if (reply.status < 200 || reply.status > 299) {
        throw Failure("could not fetch the release manifest: HTTP " + std::to_string(reply.status));
    }
    auto offer = read_release_manifest(reply.body, current);
    if (!offer) return std::nullopt;
    // The rid is set before the offer is copied into the map, so the stored offer and the returned
    // one carry the same number.
    offer->rid = next_rid++;
    std::lock_guard lock(pending_mutex);
    pending[offer->rid] = *offer;
    return offer;
}

std::optional<UpdateOffer> pending_update(long rid) {
    std::lock_guard lock(pending_mutex);
    auto it = pending.find(rid);
    if (it == pending.end()) return std::nullopt;
    // Answers a copy made under the lock, so the caller holds no reference into the map. The entry
    // stays, and the same rid can be asked for again.
    return it->second;
}

// An installer is held in memory until its signature is checked.
constexpr std::uint64_t kMaxInstallerBytes = 1ull << 30;

std::filesystem::path download_verified(const UpdateOffer& offer, const std::string& public_key,
                                        const std::filesystem::path& dir, const std::string& ca_file,
                                        const std::function<void(const Json&)>& on_event) {
    // Nothing is downloaded for a release that could never be installed.
    if (offer.signature.empty()) throw Failure("the release has no signature");
    HttpClient client(HttpLimits{10, 30, 0, kMaxInstallerBytes}, ca_file);
    std::string data;
    try {
        client.get_streaming(
            offer.url,
            [&](long status, std::optional<std::uint64_t> length) {
                // The status is checked before the first event, so an error reply never shows up
                // as a started download. A length the server did not announce is passed on as
                // null.
                if (status < 200 || status > 299) throw Failure("could not download the update: HTTP " + std::to_string(status));
                Json started = {{"event", "Started"}, {"data", {{"contentLength", length ? Json(*length) : Json(nullptr)}}}};
                on_event(started);
            },
            [&](std::string_view chunk) {
                data.append(chunk);
                // Carries the size of this chunk alone, so the receiver has to add them up: chunks
                // of 4096 and 1000 bytes make 5096.
                on_event(Json{{"event", "Progress"}, {"data", {{"chunkLength", chunk.size()}}}});
            });
    } catch (const HttpError& e) {
        throw Failure(std::string("could not download the update: ") + e.what());
    }
    // Marks the end of the transfer only. The signature check and the writing come after it and
    // can still fail.
    on_event(Json{{"event", "Finished"}});
    verify_minisign(data, public_key, offer.signature);

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw Failure(ec.message());
    // Takes the file name from the URL: a tail of "/app.run?x=1" gives "app.run". A URL without a
    // slash is used whole, because npos + 1 is 0.
    std::string name = offer.url.substr(offer.url.find_last_of('/') + 1);
    name = name.substr(0, name.find_first_of("?#"));
    // An empty name or "." would stand for the folder itself and ".." for its parent, so a fixed
    // name takes their place.
    if (name.empty() || name == "." || name == "..") name = "update-installer";
    auto path = dir / name;
    replace_file_atomically(path, data);
    // Only the owner may read, write or run the installer. This comes after the replacement
    // because the mode belongs to the file now under that name.
    if (::chmod(path.c_str(), 0700) != 0) throw Failure(errno_text(errno));
    return path;
}

}  // namespace gx::updater
