#pragma once

namespace SKV::Managers {

class IProfileManagerListener {
 public:
  virtual ~IProfileManagerListener() = default;
  // A public profile was cached: every manager with per-user records reloads them here.
  virtual void UserChanged() {}
  virtual void EquippedCosmeticsChanged() {}
  virtual void EquippedCharacterChanged() {}
  virtual void EquippedShipChanged() {}
  virtual void EquippedTrailChanged() {}
  virtual void EquippedEmotesChanged() {}
};

}  // namespace SKV::Managers
