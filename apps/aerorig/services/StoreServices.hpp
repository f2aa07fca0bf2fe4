#pragma once
// The platform store of one device, as the program runs it: the store stand-in with the
// products the game sells in it, kept in the device's folder (so a purchase the game never
// finished is handed over again at its next start), the store provider over it and the
// purchase system.

#include <filesystem>

#include "quillarc/root/ServiceCatalogue.hpp"

namespace Aerorig {

// Adds the store provider and the purchase system to the catalogue; the device's folder
// empty: the engine's data folder.
void AddStoreServices(Quillarc::ServiceCatalogue& catalogue, const std::filesystem::path& deviceFolder);

}  // namespace Aerorig
