/*
 * Registers two named factories in the service catalogue: one builds the simulated store with its
 * device and the provider over them, the other the purchase system. Registering builds nothing of
 * the store; that happens when a factory is run with the SDK root. The two share no state here,
 * and the provider reaches the rest of the services through the root's registry.
 */
#include "services/StoreServices.hpp"

#include "platform/engine/core/Application.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/vendors/store/StoreDevice.hpp"
#include "quillarc/connection/store/StoreServiceProvider.hpp"
#include "quillarc/economy/systems/PurchaseSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Aerorig {

namespace {

namespace Store = Platform::Store;

// What the game sells in the platform store, with its prices: the products of the default
// catalogue ("Purchase-Config").
std::vector<Store::StoreListing> GameListings() {
  return {{"com.tessarine.aerorigracer.gems_small", Store::StoreProductKind::Consumable, {{"USD", 990000}, {"EUR", 990000}}, "", ""},
          {"com.tessarine.aerorigracer.gems_large", Store::StoreProductKind::Consumable, {{"USD", 4990000}, {"EUR", 4990000}}, "", ""},
          {"com.tessarine.aerorigracer.pass", Store::StoreProductKind::Subscription, {{"USD", 4990000}, {"EUR", 5490000}},
           "monthly", ""}};
}

}  // namespace

void AddStoreServices(Quillarc::ServiceCatalogue& catalogue, const std::filesystem::path& deviceFolder,
                      const std::filesystem::path& storeKeyFolder) {
  // Both folders are captured by copy, since the factory may run after the caller's paths are
  // gone.
  catalogue.providers["StoreServiceProvider"] = [deviceFolder, storeKeyFolder](Quillarc::QuillarcSdk& root) {
    // Resolved when the factory runs: a device folder "/d/one" gives "/d/one/store", an empty one
    // gives "store" under the engine's data folder.
    std::filesystem::path folder = (deviceFolder.empty() ? Platform::DataFolder::Path() : deviceFolder) / "store";
    Store::StoreReceiptOptions receipts;
    receipts.keyFolder = storeKeyFolder;
    auto store = std::make_shared<Store::SimulatedStore>(folder, Store::StoreAccount{}, GameListings(), receipts);
    Quillarc::Providers::Store::PurchaseServiceStoreOptions options;
    options.device = std::make_shared<Store::StoreDevice>(store, root.gameObject().GetName());
    // The registry and the root object are passed by address, so the root has to outlive their use
    // by the provider.
    options.providerRegistry = &root.ProviderRegistry();
    options.rootObject = &root.gameObject();
    return std::make_shared<Quillarc::Providers::Store::StoreServiceProvider>(std::move(options));
  };
  catalogue.systems["PurchaseSystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Quillarc::Systems::Purchasing::PurchaseSystem>();
  };
}

}  // namespace Aerorig
