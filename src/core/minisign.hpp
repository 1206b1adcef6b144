#pragma once
#include <string>
#include <string_view>

namespace gx {

// Verifies a minisign signature of `data`.
//   public_key: the Base64 text of a minisign public key file (comment line + key line)
//   signature:  the Base64 text of a .minisig file (comment, signature, trusted comment, global signature)
// Both the signature over the data (plain Ed25519, or Ed25519 over its BLAKE2b-512 hash) and the
// global signature over the trusted comment must hold, with matching key ids.
// Throws Failure naming what is wrong.
void verify_minisign(std::string_view data, std::string_view public_key, std::string_view signature);

}  // namespace gx
