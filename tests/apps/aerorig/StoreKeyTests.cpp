// The platform store's receipt key stays with the store: the program, as built, carries none
// (the one the client library once held, whose public half every back-end trusted, is
// nowhere in it), and `aerorig backend` trusts the public key it is given, by default the
// store stand-in's beside its data folder.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/engine/TempFolder.hpp"
#include "platform/vendors/store/StoreSigningKey.hpp"
#include "services/BackendCommand.hpp"

namespace {

namespace Keys = Platform::Store::StoreSigningKey;

// The store key every client once shipped, and its public half.
constexpr const char* kShippedPrivateKey = "5dca759e2d523023320df97d7d6a058f73d8a12bf3cdb692d9ff2b447f3d341a";
constexpr const char* kShippedPublicKey = "fb604f42911764aee1bfa78e2ee1ad912b80f83a6176ed63db6a6614dd923769";

std::string Bytes(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The program and every library of ours it is built from, as this process has them mapped.
std::set<std::filesystem::path> BuiltClient() {
  std::set<std::filesystem::path> files{AERORIG_PROGRAM};
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::filesystem::path file = line.substr(slash);
    if (file.string().starts_with(AERORIG_BUILD_DIR) && file.extension() == ".so") files.insert(file);
  }
  return files;
}

TEST(StoreKey, TheBuiltGameCarriesNoStoreKey) {
  const std::set<std::filesystem::path> files = BuiltClient();
  ASSERT_GT(files.size(), 10u) << "the libraries of the test build";
  for (const std::filesystem::path& file : files) {
    const std::string contents = Contents(file);
    ASSERT_FALSE(contents.empty()) << file;
    for (const std::string& key : {std::string(kShippedPrivateKey), std::string(kShippedPublicKey)})
      for (const std::string& form : {key, Upper(key), Bytes(key)})
        EXPECT_EQ(contents.find(form), std::string::npos) << file << " holds the key " << key;
  }
}

TEST(StoreKey, TheBackEndTrustsTheStoreKeyItIsGivenAndByDefaultTheStandInsBesideIt) {
  TempFolder folder;
  Server::ServerOptions parsed;
  parsed.dataDir = folder / "deployment" / "backend";

  // By default: the stand-in's, made beside the deployment, outside its data folder.
  const Server::ServerOptions standIn = Aerorig::BackendCommandOptions(parsed);
  const Platform::Store::StoreKeyPair made = Keys::LoadOrCreate(folder / "deployment" / "platform-store");
  EXPECT_EQ(standIn.storeReceiptPublicKey, made.publicKeyHex);
  EXPECT_FALSE(std::filesystem::exists(parsed.dataDir / "platform-store"));

  // A key file names another store: only that one is trusted.
  const Platform::Store::StoreKeyPair other = Keys::Generate();
  std::ofstream(folder / "other.pub") << "  " << Upper(other.publicKeyHex) << "\n";
  EXPECT_EQ(Aerorig::BackendCommandOptions(parsed, folder / "other.pub").storeReceiptPublicKey, other.publicKeyHex);

  for (const char* junk : {"", "not-a-key", "fb604f42"}) {
    std::ofstream(folder / "junk.pub", std::ios::trunc) << junk;
    try {
      Aerorig::BackendCommandOptions(parsed, folder / "junk.pub");
      ADD_FAILURE() << "took \"" << junk << "\" for a key";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("junk.pub"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
