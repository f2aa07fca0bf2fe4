#pragma once
// The flash of an instant-boost pad when a ship hits it: the pad's accent colour goes to
// white and back.

namespace SKV {

class IColliderMeshReference;

class BoostZoneFlash {
 public:
  static constexpr int kMaterialSlot = 2;
  static constexpr const char* kColourProperty = "_Colour2";
  static constexpr float kHalfDuration = 0.3f;

  // A flash already running is completed and the pad's own material put back first, so
  // flashes never stack. A pad without that material slot is left alone.
  static void FlashBoostZone(IColliderMeshReference& meshRef);
};

}  // namespace SKV
