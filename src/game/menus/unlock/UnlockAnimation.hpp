#pragma once
// The reveal of an unlocked item: a crate of its rarity drops through the garage platform, god
// rays glow in the rarity's colour, and the item rises on the turning platform in confetti
// while the camera shakes and the scientists cheer. The crate stand takes touches only once
// the sequence has played, so the reveal cannot be spun before its end.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/managers/ESoundName.hpp"
#include "game/core/player/CosmeticItems.hpp"
#include "game/menus/unlock/UnlockAnimationConfig.hpp"
#include "game/ui/flow/IUnlockReveal.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/rendering/Renderer.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/VirtualCamera.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

class CharacterAnimationController;
class MenuDisplayShip;
class SpinningModel;

class UnlockAnimation : public Platform::Behaviour, public UI::IUnlockAnimation {
 public:
  static constexpr Platform::Vector3 CrateLocalEulerAngles{0.0f, 75.0f, 0.0f};

  // --- editor settings ---
  UnlockAnimationConfig _config;
  Platform::Ref<Platform::ParticleSystem> _vfxPoof, _vfxGodRays, _vfxConfettiBlast, _vfxConfettiFalling;
  Platform::Ref<Platform::Renderer> _vfxRendererGodRays;
  Platform::Ref<Platform::Transform> _unlockContainerTransform, _crateContainerTransform, _garagePlatformTransform;
  Platform::Ref<Platform::GameObject> _platformWellGlow;
  Platform::Ref<Platform::Renderer> _rendererWellGlow, _rendererPlatform;
  std::vector<Platform::Ref<Platform::Renderer>> _renderersPlatformChildren;
  std::vector<Platform::Ref<CharacterAnimationController>> CheeringScientists;
  Platform::Ref<Platform::VirtualCamera> _camera, _panOutCamera;
  Platform::Ref<SpinningModel> _crateSpinningModel;
  Platform::Ref<MenuDisplayShip> _menuDisplayShip;
  Platform::Ref<Platform::SpriteRenderer> _emoteDisplay;
  Platform::Ref<Platform::UI::Image> _spinRaycastTargetImage;

  void Setup(std::shared_ptr<const UnlockItemBase> item) override;
  void Play(std::function<void()> onComplete) override;
  void Teardown() override;
  void DisplayUnlock();
  void CreateCrateModel(UnlockItemBase::ItemRarity rarity);
  void HideCurrentCrate();
  void HideUnlocks();
  void StartConfetti();
  void EndConfetti();
  void UpdatePlatformWellMaterial(UnlockItemBase::ItemRarity rarity);

  // The god rays' colour for the current brightness: the rarity's colour lifted towards white,
  // at most by 0.05 for a common item and 0.1 for the others.
  Platform::Color GlowRaysColour() const;

  Platform::Color RarityColor() const noexcept { return rarityColor; }
  ESoundName SoundToPlay() const noexcept { return soundToPlay; }
  Platform::GameObject* CrateObject() const { return _crateObject.Get(); }
  bool IsPlaying() const { return m_sequence.IsActive() && m_sequence.IsPlaying(); }

  static constexpr const char* kRaysBrightness = "UnlockGlowRays_Brightness";
  static constexpr const char* kRimBrightness = "UnlockGlowRim_Brightness";
  static constexpr const char* kRaysColor = "UnlockGlowRays_Color";
  static constexpr const char* kRimColor = "UnlockGlowRim_Color";

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Platform::Material> CopyMaterial(Platform::Renderer* renderer);
  void ShakeCamera();
  void KillTweens();

  Platform::Ref<Platform::GameObject> _crateObject;
  std::shared_ptr<Platform::Material> _matWellGlow, _matGodrays, _matPlatform;
  std::vector<std::shared_ptr<Platform::Material>> _matsPlatformChildren;
  Platform::Color rarityColor = Platform::Color::white;
  ESoundName soundToPlay = ESoundName::crate_unlock_common;
  UnlockItemBase::ItemRarity rarity = UnlockItemBase::ItemRarity::Common;
  std::shared_ptr<const UnlockItemBase> _unlockedItem;
  Platform::Tweening::Sequence m_sequence, m_rays, m_shake;
};

}  // namespace SKV
