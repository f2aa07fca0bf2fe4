/*
 * Returns a fixed package name, built afresh on each call.
 */
#include "platform/vendors/AccountSyncManager.hpp"

namespace Platform {

std::string AccountSyncManager::ApplicationPackageName() { return "com.tessarine.aerorig"; }

}  // namespace Platform
