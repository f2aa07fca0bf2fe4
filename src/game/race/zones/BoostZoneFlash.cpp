/*
 * Flashes a pad by tweening a private copy of its material from the resting colour to white and
 * back. FlashBoostZone joins two ColourTween steps into one sequence, and the pad's MyTweener
 * holds it so that the next hit can find and end it. Each step writes the copy into the pad's
 * slot, so the original material keeps its colour.
 */
#include "game/race/zones/BoostZoneFlash.hpp"

#include <memory>

#include "game/presentation/IColliderMeshReference.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/tween/Sequence.hpp"

namespace SKV {

using Platform::Color;
using Platform::Material;
using Platform::Tweening::Sequence;
using Platform::Tweening::Tween;

namespace {

// A tween of the flash material's colour that writes the material into the pad's slot on
// every step. The pad may go while it runs: the Ref then reads as null.
Tween ColourTween(std::shared_ptr<Material> material, Platform::Ref<IColliderMeshReference> pad, Color to) {
  return Tween::To([material] { return material->GetColor(BoostZoneFlash::kColourProperty); },
                   [material, pad](Color colour) {
                     material->SetColor(BoostZoneFlash::kColourProperty, colour);
                     if (IColliderMeshReference* target = pad.Get())
                       target->SetMaterialAtIndex(material, BoostZoneFlash::kMaterialSlot);
                   },
                   to, BoostZoneFlash::kHalfDuration);
}

}  // namespace

void BoostZoneFlash::FlashBoostZone(IColliderMeshReference& meshRef) {
  std::shared_ptr<Material> original = meshRef.GetOriginalMaterialAtIndex(kMaterialSlot);
  if (!original) {
    Platform::Console::LogWarning("[BoostZoneFlash] The pad has no material to flash");
    return;
  }
  auto material = std::make_shared<Material>(*original);
  // Kill comes before the original is put back, because completing the old flash can still write
  // that flash's own copy into the slot.
  if (meshRef.MyTweener.IsActive()) {
    meshRef.MyTweener.Kill(true);
    meshRef.SetMaterialAtIndex(original, kMaterialSlot);
  }
  // Taken from the copy of the original rather than from the slot, so a hit in mid-flash still
  // returns to the resting colour.
  const Color start = material->GetColor(kColourProperty);
  Platform::Ref<IColliderMeshReference> pad(&meshRef);
  meshRef.MyTweener = Sequence::Create()
                          .Append(ColourTween(material, pad, Color(1.0f, 1.0f, 1.0f, 1.0f)))
                          .Append(ColourTween(material, pad, start));
}

}  // namespace SKV
