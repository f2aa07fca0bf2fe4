#include "server/LiveOpsDefaults.hpp"

namespace Server {

namespace {

using nlohmann::json;

// The store's products: two gem packs the economy grants (their store items carry these
// product ids as their sku) and the game pass subscription.
json PurchaseConfig() {
  auto gems = [](const char* id) {
    std::string product = std::string("com.tessarine.aerorigracer.") + id;
    return json{{"UniqueId", id},          {"BundleId", "com.tessarine.aerorigracer"},
                {"AndroidProductId", product}, {"IosProductId", product},
                {"Type", "consumable"},    {"IsEconomy", true},
                {"EconomyProductId", id},  {"Tags", {"gems"}}};
  };
  return json{{"CoreSubscriptionName", "com.tessarine.aerorigracer.pass"},
              {"Products",
               {gems("gems_small"), gems("gems_large"),
                json{{"UniqueId", "racer_pass"},
                     {"BundleId", "com.tessarine.aerorigracer"},
                     {"AndroidProductId", "com.tessarine.aerorigracer.pass"},
                     {"AndroidBasePlan", "monthly"},
                     {"IosProductId", "com.tessarine.aerorigracer.pass"},
                     {"Type", "subscription"},
                     {"IsEconomy", false},
                     {"NumMonths", 1},
                     {"Tags", {"pass"}}}}}};
}

// The versions this game asks of its players: none is old enough to be told to update yet.
json RequiredAppVersion() {
  return json{{"Games",
               {{"aerorigracer",
                 {{"ForceUpdateVersion", "1.0"},
                  {"RecommendedUpdateVersion", "1.0"},
                  {"StoreUrl", "https://aerorig.page.link/store"}}}}}};
}

// The maker's games a device may have installed, for the profile.
json InstalledGames() {
  return json{{"Games", {{"aerorigracer", {{"AndroidId", "com.tessarine.aerorigracer"}, {"IOSId", "aerorigracer"}}}}}};
}

}  // namespace

const json& DefaultLiveOpsConfig() {
  static const json config{{"flags",
                            {{"Purchase-Config", {{"value", PurchaseConfig().dump()}, {"labels", {"global"}}}},
                             {"Required-App-Version", {{"value", RequiredAppVersion().dump()}, {"labels", {"global"}}}},
                             {"Installed-Games", {{"value", InstalledGames().dump()}, {"labels", {"global"}}}},
                             // Ads are on; a deployment switches them off here.
                             {"Ad_Config", {{"value", json{{"isAdsEnabled", true}}.dump()}, {"labels", {"global"}}}}}}};
  return config;
}

}  // namespace Server
