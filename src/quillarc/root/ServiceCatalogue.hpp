#pragma once
// What the services root can start: a factory per provider and per system that exists,
// under the name of its place in the fixed start-up order, and the factory of the
// connectivity monitor. The program's composer fills it with what is built; the root walks
// the order, starts what has a factory and reports the rest, by name, as not built yet.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "quillarc/framework/registries/IServiceProvider.hpp"
#include "quillarc/framework/registries/ISystem.hpp"
#include "quillarc/root/INetworkConnectivityMonitor.hpp"

namespace Quillarc {

class QuillarcSdk;

// Providers are registered even when their start fails, so one registered earlier can be
// found while a later one starts.
inline constexpr std::array<std::string_view, 6> kProviderStartOrder{
    "TessarineServiceProvider", "FirebaseServiceProvider", "HeroicLabsServiceProvider",
    "DiscordServiceProvider",   "StoreServiceProvider",    "LevelPlayAdsServiceProvider"};

// A system finds in the registry only the systems above it here.
inline constexpr std::array<std::string_view, 22> kSystemStartOrder{
    "AuthenticationSystem", "RemoteConfigSystem", "InstalledGamesSystem", "UserProfileSystem",
    "AnalyticsSystem",      "DeepLinkSystem",     "MessagingSystem",      "UserPresenceSystem",
    "FriendsSystem",        "UserPropertySystem", "InventorySystem",      "PurchaseSystem",
    "TierSystem",           "EconomySystem",      "CardSystem",           "SeasonPassSystemV2",
    "VoiceChatSystem",      "AccountLinkingSystem", "ChallengeSystem",    "GameVersionCheckerSystem",
    "PushNotificationSystem", "AdsSystem"};

inline constexpr std::string_view kNetworkConnectivityMonitorName = "NetworkConnectivityMonitor";

struct ServiceCatalogue {
  using MonitorFactory = std::function<std::shared_ptr<Framework::INetworkConnectivityMonitor>(
      const Framework::NetworkMonitorOptions& options)>;
  // Factories read what they are built with from the root (its connectivity monitor and
  // configuration assets).
  using ProviderFactory = std::function<std::shared_ptr<Framework::Services::IServiceProvider>(QuillarcSdk& root)>;
  using SystemFactory = std::function<std::shared_ptr<Framework::Systems::ISystem>(QuillarcSdk& root)>;

  MonitorFactory networkMonitor;
  std::map<std::string, ProviderFactory, std::less<>> providers;
  std::map<std::string, SystemFactory, std::less<>> systems;
};

}  // namespace Quillarc
