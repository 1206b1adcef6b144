/*
 * Checks a minisign signature in stages, and returns normally only when all of them pass. The key
 * and signature texts are Base64-decoded into lines, and the lines with binary content are decoded
 * a second time. Sizes, algorithm tag and key id are checked before the fixed offsets are used for
 * the two Ed25519 verifications, first over the data and then over the trusted comment.
 */
#include "core/minisign.hpp"

#include <sodium.h>

#include <vector>

#include "core/base64.hpp"
#include "core/failure.hpp"

namespace gx {

namespace {

// A final line feed adds no empty last line, and a carriage return before a line feed is dropped:
// "a\r\nb\n" gives "a" and "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

std::string decode_base64(std::string_view text) {
    auto bytes = base64_decode_strict(text);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void verify_minisign(std::string_view data, std::string_view public_key, std::string_view signature) {
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure and repeated calls are fine.
    if (sodium_init() < 0) throw Failure("the crypto library could not start");
    // The public key: its file's second line holds "Ed" + key id (8) + key (32).
    std::vector<std::string> key_lines;
    try {
        key_lines = lines_of(decode_base64(public_key));
    } catch (const Failure&) {
        throw Failure("the update public key is not valid");
    }
    if (key_lines.size() < 2) throw Failure("the update public key is not valid");
    std::string key;
    try {
        key = decode_base64(key_lines[1]);
    } catch (const Failure&) {
        throw Failure("the update public key is not valid");
    }
    // 2 + 8 + 32 = 42 bytes. The exact size is what makes reading 32 key bytes from offset 10
    // valid below.
    if (key.size() != 42 || key.compare(0, 2, "Ed") != 0) throw Failure("the update public key is not valid");

    std::vector<std::string> sig_lines;
    try {
        sig_lines = lines_of(decode_base64(signature));
    } catch (const Failure&) {
        throw Failure("the signature is not valid minisign text");
    }
    if (sig_lines.size() < 4 || sig_lines[2].rfind("trusted comment: ", 0) != 0) {
        throw Failure("the signature is not valid minisign text");
    }
    std::string sig, global;
    try {
        sig = decode_base64(sig_lines[1]);
        global = decode_base64(sig_lines[3]);
    } catch (const Failure&) {
        throw Failure("the signature is not valid minisign text");
    }
    // The signature line is tag (2), key id (8) and signature (64), 74 bytes in all; the global
    // signature is a bare 64 bytes.
    if (sig.size() != 74 || global.size() != 64) throw Failure("the signature is not valid minisign text");
    std::string algorithm = sig.substr(0, 2);
    if (algorithm != "Ed" && algorithm != "ED") throw Failure("the signature uses an unknown algorithm");
    // Compares bytes 2 to 9 of both, the key ids, so a wrong key gets its own message rather than
    // a mismatch with the file.
    if (sig.compare(2, 8, key, 2, 8) != 0) throw Failure("the signature was made with another key");

    const auto* pk = reinterpret_cast<const unsigned char*>(key.data() + 10);
    const auto* sig_bytes = reinterpret_cast<const unsigned char*>(sig.data() + 10);
    int ok;
    // The tag's case selects what was signed: "ED" the 64-byte BLAKE2b hash of the data, "Ed" the
    // data itself.
    if (algorithm == "ED") {
        unsigned char hash[crypto_generichash_BYTES_MAX];
        crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr, 0);
        ok = crypto_sign_verify_detached(sig_bytes, hash, sizeof hash, pk);
    } else {
        ok = crypto_sign_verify_detached(sig_bytes, reinterpret_cast<const unsigned char*>(data.data()), data.size(), pk);
    }
    if (ok != 0) throw Failure("the signature does not match the file");

    std::string trusted = sig_lines[2].substr(std::string("trusted comment: ").size());
    // The global signature covers the 64 raw signature bytes followed by the comment without its
    // prefix. This ties the comment to this one signature, so it cannot be moved to another.
    std::string signed_global = sig.substr(10, 64) + trusted;
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global.data()),
                                    reinterpret_cast<const unsigned char*>(signed_global.data()), signed_global.size(),
                                    pk) != 0) {
        throw Failure("the trusted comment of the signature does not match");
    }
}

}  // namespace gx
