#pragma once
// The platform store's receipt key. A store signs its purchases with the private half and
// keeps it with the store, never in the app; only the public half goes to the back-ends that
// check receipts. The stand-in does the same: it makes its Ed25519 pair at its first start in
// a folder of its own (beside a back-end's deployment folder, never among a device's files)
// and reads it from there, so no program carries a store key and each deployment's differs.

#include <filesystem>
#include <string>

namespace Platform::Store {

struct StoreKeyPair {
  std::string privateKeyHex;  // 32 bytes
  std::string publicKeyHex;   // 32 bytes
};

namespace StoreSigningKey {

// A fresh pair from the secure random source. Throws std::runtime_error when none can be made.
StoreKeyPair Generate();
// The pair of a private key. Throws std::runtime_error for text that is no Ed25519 key.
StoreKeyPair FromPrivate(const std::string& privateKeyHex);

// The pair kept in `folder` (made there at the first call, readable by its owner only); the
// public half is derived from the private one and written beside it as PublicKeyFile.
// Several callers at once agree on one pair. Throws std::runtime_error when the folder cannot
// be written or holds no key.
StoreKeyPair LoadOrCreate(const std::filesystem::path& folder);

// The public half as text (hex), for a back-end to be pointed at.
std::filesystem::path PublicKeyFile(const std::filesystem::path& folder);

// The store's folder beside a back-end's deployment folder (its data folder): its parent's
// "platform-store".
std::filesystem::path FolderBeside(const std::filesystem::path& backendDataDir);
// Beside the engine's data folder's back-end.
std::filesystem::path DefaultFolder();

}  // namespace StoreSigningKey

}  // namespace Platform::Store
