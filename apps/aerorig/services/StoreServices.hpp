#pragma once
// The platform store of one device, as the program runs it: the store stand-in with the
// products the game sells in it, kept in the device's folder (so a purchase the game never
// finished is handed over again at its next start), the store provider over it and the
// purchase system. The store's receipt key is the store's own, kept in its folder, never in
// a device's.

#include <filesystem>

#include "quillarc/root/ServiceCatalogue.hpp"

namespace Aerorig {

// Adds the store provider and the purchase system to the catalogue; the device's folder
// empty: the engine's data folder; the store's key folder empty: its default beside it.
void AddStoreServices(Quillarc::ServiceCatalogue& catalogue, const std::filesystem::path& deviceFolder,
                      const std::filesystem::path& storeKeyFolder = {});

}  // namespace Aerorig
