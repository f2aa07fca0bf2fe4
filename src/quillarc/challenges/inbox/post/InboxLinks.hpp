#pragma once
// Which links a post may open. A post's buttons, images and interstitial pages come from the
// live-operations service, so a link opens only over https or through the game's own
// schemes, and a local interstitial names a file inside the app's assets folder.

#include <optional>
#include <string>
#include <string_view>

namespace Quillarc::Framework::Systems::Messaging {

class InboxLinks {
 public:
  // The game's deep links and the services layer's web-view links.
  static constexpr std::string_view kGameSchemes[] = {"aerorig", "webviewqlarc"};

  static bool MayOpen(std::string_view url);
  // The local address of a page in the assets folder; none for a path that leaves it.
  static std::optional<std::string> LocalAssetAddress(std::string_view path);
};

}  // namespace Quillarc::Framework::Systems::Messaging
