/*
 * Keeps both flags in one small JSON object, written and read through the save manager.
 */
#include "game/core/player/PermissionsHandler.hpp"

#include <nlohmann/json.hpp>

#include "game/core/player/SaveManager.hpp"

namespace SKV::Managers {

bool PermissionsHandler::Save(SaveManager& saveManager) {
  nlohmann::ordered_json record;
  record["c"] = HasAskedForCameraPermission;
  record["p"] = HasAskedForPushPermission;
  return saveManager.SetValue(KEY, record.dump());
}

bool PermissionsHandler::Load(SaveManager& saveManager) {
  std::string stored = saveManager.GetValue(KEY);
  if (!stored.empty() && stored != "{}") {
    nlohmann::json record = nlohmann::json::parse(stored);
    // Both values are read before either flag changes, so a member of the wrong type throws
    // without a half-applied record. A missing member reads as false.
    bool camera = record.value("c", false);
    bool push = record.value("p", false);
    HasAskedForCameraPermission = camera;
    HasAskedForPushPermission = push;
  }
  return true;
}

}  // namespace SKV::Managers
