#pragma once
// The installed game's version against the one the remote configuration requires.

#include <cstdint>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::GameVersion {

AERORIG_ENUM(GameVersionState, std::int32_t, (Unchecked, 0), (UpToDate, 1), (RecommendedUpdate, 2),
             (ForceUpdateRequired, 3));
AERORIG_ENUM(GameVersionCheckError, std::int32_t, (None, 0), (Failed, 1));

class IGameVersionCheckerListener {
 public:
  virtual ~IGameVersionCheckerListener() = default;
  virtual void OnGameVersionChecked(GameVersionState versionState) {}
  virtual void OnGameVersionCheckCompleted(GameVersionCheckError error, const std::string& errorMessage,
                                           GameVersionState versionState, const void* context) {}
};

class IGameVersionCheckerSystem : public virtual ISystemWithListeners<IGameVersionCheckerListener> {
 public:
  // Unchecked until a check has finished.
  virtual GameVersionState VersionState() const = 0;
  // The store link of this game's record in the remote configuration; empty before one was read.
  virtual std::string StoreUrl() const = 0;
  // False when a check can't start; the result then reaches the listeners with the context.
  virtual bool CheckVersion(const void* context) = 0;
};

}  // namespace Quillarc::Framework::Systems::GameVersion
