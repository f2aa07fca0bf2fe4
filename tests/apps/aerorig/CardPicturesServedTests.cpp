// The card collection's pictures as the program serves them: every picture the default codex
// names for a card or a pack is one of the game's shipped files, and the back-end, started as
// the program starts it or run alone, hands each out at the address its items carry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "services/BackendCommand.hpp"
#include "CommandLine.hpp"
#include "services/PlatformServices.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/rendering/ImageConversion.hpp"
#include "platform/net/NetworkTransport.hpp"
#include "server/EmbeddedBackend.hpp"
#include "server/metagame/DefaultCatalogues.hpp"

namespace {

// Gathers the `/static/` paths carried by the card and pack items of the default catalogues, then
// compares each file in the options' static folder byte for byte with what an embedded back-end
// returns over HTTP. The two tests differ only in how they come by their server options, one from
// the program's services and one from a parsed command line. Both hand them to the shared check,
// which starts and stops a back-end of its own. Each test's temporary folder holds that back-end's
// data, so it has to outlive the check.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
  // A file that cannot be opened gives an empty vector, not an error; the check for an empty
  // `shipped` below turns that into a failure naming the file.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's own back-end, and the one `aerorig backend` runs alone, serve the same pictures.
void ExpectEveryCatalogPictureServed(Server::ServerOptions options) {
  ASSERT_FALSE(options.staticDir.empty());

  // A set, so a picture shared by several items, such as a common card back, is fetched and
  // compared once.
  std::set<std::string> pictures;
  int cards = 0, packs = 0;
  const auto catalogues = Server::MetaGame::DefaultCatalogues();
  const auto& items = catalogues.at("inventory").at("items");
  for (const auto& [id, item] : items.items()) {
    const std::string category = item.value("category", "");
    if (category != "cards" && category != "packs") continue;
    (category == "cards" ? cards : packs) += 1;
    const auto& properties = item.value("string_properties", nlohmann::json::object());
    const std::vector<const char*> keys = category == "cards" ? std::vector<const char*>{"image", "back", "card_back"}
                                                              : std::vector<const char*>{"texture", "mask"};
    for (const char* key : keys) {
      // A missing property becomes an empty string, which fails the prefix check below and is
      // reported with its item and key.
      const std::string path = properties.value(key, "");
      ASSERT_EQ(path.rfind("/static/", 0), 0u) << id << " " << key << ": " << path;
      pictures.insert(path);
    }
  }
  EXPECT_GE(cards, 7);
  EXPECT_GE(packs, 1);

  Server::EmbeddedBackend backend(options);
  auto http = Platform::Net::NetworkTransport::Create();
  for (const std::string& path : pictures) {
    // The prefix has to go first: `/static/cards/a.png` becomes `cards/a.png`, while joining a
    // path that starts with a slash would discard the static folder on POSIX systems.
    const std::filesystem::path file = options.staticDir / path.substr(std::string("/static/").size());
    const std::vector<std::uint8_t> shipped = Bytes(file);
    ASSERT_FALSE(shipped.empty()) << file;
    const auto picture = Platform::ImageConversion::LoadImage(path, shipped);
    ASSERT_TRUE(picture) << path << " is no picture";
    EXPECT_GE(picture->width(), 64) << path;
    Platform::Net::HttpRequest request;
    request.method = "GET";
    request.url = backend.BaseUrl() + path;
    const Platform::Net::HttpResponse served = http->SendAsync(request).Result();
    EXPECT_EQ(served.status, 200) << path;
    EXPECT_EQ(served.headers.Get("Content-Type").value_or(""), "image/png") << path;
    EXPECT_EQ(std::vector<std::uint8_t>(served.body.begin(), served.body.end()), shipped) << path;
  }
  backend.Stop();
}

TEST(CardPicturesServed, EveryCardAndPackPictureOfTheCodexIsAShippedPictureTheBackEndServes) {
  TempFolder folder;
  Server::ServerOptions options;
  options.dataDir = folder.path() / "backend";
  options.ioThreads = 1;
  Aerorig::PlatformServices::ConfigureBackend(options);
  ExpectEveryCatalogPictureServed(options);
}

TEST(CardPicturesServed, TheBackEndRunAloneServesThemToo) {
  TempFolder folder;
  std::ostringstream out, err;
  const Aerorig::ParsedCommandLine line =
      Aerorig::ParseCommandLine({"backend", "--port", "0", "--data", (folder.path() / "store").string()}, out, err);
  // An exit code of -1 means the line was parsed and the command is to run; help gives 0 and
  // misuse 2.
  ASSERT_EQ(line.exitCode, -1) << err.str();
  Server::ServerOptions options = Aerorig::BackendCommandOptions(line.backend);
  EXPECT_EQ(options.dataDir, folder.path() / "store");
  // Looked at before any back-end starts, so it covers only what building the options did.
  EXPECT_FALSE(std::filesystem::exists(options.dataDir / "static")) << "nothing was put in its store";
  options.ioThreads = 1;
  ExpectEveryCatalogPictureServed(options);

  // A folder named by whoever starts it is kept.
  Server::ServerOptions named = line.backend;
  named.staticDir = folder.path() / "pictures";
  EXPECT_EQ(Aerorig::BackendCommandOptions(named).staticDir, folder.path() / "pictures");
}

}  // namespace
