/*
 * Builds and runs the timed reveal of one unlocked item. Setup picks colour, sound and crate from
 * the item's rarity and gives the renderers their own materials; Play then lays out one main
 * sequence whose callbacks swap the crate for the item and start the ray and camera shake
 * sequences. Those two run on their own clocks, so KillTweens has to end all three. Callbacks hold
 * a Ref to this object and check it before use. Call Setup before Play, and Teardown to stop
 * everything and clear the stage.
 */
#include "game/menus/unlock/UnlockAnimation.hpp"

#include <algorithm>
#include <functional>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/menus/display/MenuDisplayShip.hpp"
#include "game/menus/display/SpinningModel.hpp"
#include "game/presentation/characters/CharacterAnimationController.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/CameraNoise.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"

namespace SKV {

using Platform::Shader;
using Platform::Vector3;
using Platform::Tweening::Ease;
using Platform::Tweening::RotateMode;
using Platform::Tweening::Sequence;
using Platform::Tweening::Tween;
using Platform::Tweening::DOLocalMove;
using Platform::Tweening::DOLocalRotate;
using Rarity = UnlockItemBase::ItemRarity;

namespace {

void SetCameraOn(const Platform::Ref<Platform::VirtualCamera>& camera, bool on) {
  if (Platform::VirtualCamera* shown = camera.Get()) shown->gameObject().SetActive(on);
}

// Keeps the value usable as an index for the per-rarity settings: anything below 0 becomes 0 and
// anything above 2 becomes 2.
int RarityIndex(Rarity rarity) { return std::clamp(static_cast<int>(rarity), 0, 2); }

// A tween of a global shader float, ended with `owner`.
Platform::Tweening::Tweener<float> GlobalFloat(const char* name, float to, float duration, Platform::GameObject& owner) {
  // The lambdas keep the name as a bare pointer, so it must outlive the tween. The callers pass
  // the class's static constants.
  auto tween = Tween::To([name] { return Shader::GetGlobalFloat(name); },
                         [name](float value) { Shader::SetGlobalFloat(name, value); }, to, duration);
  tween.SetLink(owner);
  return tween;
}

}  // namespace

void UnlockAnimation::Start() { HideUnlocks(); }

void UnlockAnimation::OnDestroy() { KillTweens(); }

// The rays and the shake are started from callbacks and are not nested in m_sequence, so ending
// that one alone would leave them running.
void UnlockAnimation::KillTweens() {
  m_sequence.Kill();
  m_rays.Kill();
  m_shake.Kill();
}

// --- set-up -----------------------------------------------------------------------------------

void UnlockAnimation::Setup(std::shared_ptr<const UnlockItemBase> item) {
  _unlockedItem = std::move(item);
  // A null item is treated as Common: it still gets a crate, a colour and a sound, but
  // DisplayUnlock later shows nothing for it.
  rarity = _unlockedItem ? _unlockedItem->rarity : Rarity::Common;
  switch (rarity) {
    case Rarity::Legendary:
      rarityColor = _config.ColorLegendary;
      soundToPlay = ESoundName::crate_unlock_legendary;
      break;
    case Rarity::Rare:
      rarityColor = _config.ColorRare;
      soundToPlay = ESoundName::crate_unlock_rare;
      break;
    default:
      rarityColor = _config.ColorCommon;
      soundToPlay = ESoundName::crate_unlock_common;
      break;
  }
  CreateCrateModel(rarity);
  SetCameraOn(_panOutCamera, false);
  SetCameraOn(_camera, true);
  // Both brightness values are global and would otherwise carry over from an earlier reveal.
  Shader::SetGlobalFloat(kRaysBrightness, 0.0f);
  Shader::SetGlobalFloat(kRimBrightness, 0.0f);
  // This run's own materials, so the scene's shared ones keep their look.
  _matWellGlow = CopyMaterial(_rendererWellGlow.Get());
  _matGodrays = CopyMaterial(_vfxRendererGodRays.Get());
  _matPlatform = CopyMaterial(_rendererPlatform.Get());
  // Cleared first so a repeated Setup does not pile up entries. A renderer without a material
  // still adds a null entry, which keeps the list in step with _renderersPlatformChildren.
  _matsPlatformChildren.clear();
  for (const auto& ref : _renderersPlatformChildren) _matsPlatformChildren.push_back(CopyMaterial(ref.Get()));
}

// Replaces the first material slot with a copy and leaves the other slots as they were. Returns
// null, with the renderer untouched, when there is no renderer or no material to copy.
std::shared_ptr<Platform::Material> UnlockAnimation::CopyMaterial(Platform::Renderer* renderer) {
  if (!renderer || !renderer->sharedMaterial()) return nullptr;
  auto copy = std::make_shared<Platform::Material>(*renderer->sharedMaterial());
  Platform::Renderer::MaterialList materials = renderer->sharedMaterials();
  materials.front() = copy;
  renderer->SetSharedMaterials(std::move(materials));
  return copy;
}

void UnlockAnimation::CreateCrateModel(Rarity crateRarity) {
  // The old crate goes before the checks below, so a missing template or stand leaves no crate at
  // all rather than one of the wrong rarity.
  HideCurrentCrate();
  const Platform::Template& crate = _config.CrateModels[static_cast<std::size_t>(RarityIndex(crateRarity))];
  SpinningModel* stand = _crateSpinningModel.Get();
  if (!crate || !stand) return;
  Platform::GameObject* made = Platform::Object::Instantiate(crate, &stand->transform());
  if (!made) return;
  _crateObject = made;
  stand->NewModel(made);
  made->transform().SetLocalEulerAngles(CrateLocalEulerAngles);
}

void UnlockAnimation::HideCurrentCrate() {
  if (Platform::GameObject* crate = _crateObject.Get()) Platform::Object::Destroy(crate);
  // Clearing the reference makes a second call harmless. The sequence and Teardown may both get
  // here for the same crate.
  _crateObject = nullptr;
}

Platform::Color UnlockAnimation::GlowRaysColour() const {
  // The test compares colours, not rarities, so another rarity configured with the common colour
  // also gets the lower limit.
  const bool common = rarityColor == _config.ColorCommon;  // within a squared distance of 1e-10
  const float most = common ? 0.05f : 0.1f;
  const float brightness = Shader::GetGlobalFloat(kRaysBrightness);
  // With a maximum brightness of 4 and a current one of 2, a legendary item gets 2 / 4 * 0.1 =
  // 0.05, so the colour moves 5 percent of the way to white. A maximum of zero gives no lift
  // instead of a division by zero.
  const float t = Platform::Mathf::Clamp01(std::clamp(
      _config.GlowRayMaxBrightness != 0.0f ? brightness / _config.GlowRayMaxBrightness * most : 0.0f, 0.0f, most));
  return Platform::Color::LerpUnclamped(rarityColor, Platform::Color::white, t);
}

// --- the sequence ------------------------------------------------------------------------------

void UnlockAnimation::Play(std::function<void()> onComplete) {
  // Ends a run still in progress, so two sequences never move the same transforms.
  KillTweens();
  MenuDisplayShip* display = _menuDisplayShip.Get();
  Platform::Transform* platform = _garagePlatformTransform.Get();
  Platform::Transform* container = _unlockContainerTransform.Get();
  if (display) display->SetIfItemsDisplayUnlockedState(false);
  // Worked out once per run from the brightness at this moment. Straight after Setup that is zero,
  // which gives the plain rarity colour.
  Shader::SetGlobalColor(kRaysColor, GlowRaysColour());

  const float I = _config.InitTime, D = _config.DropTime, R = _config.RaiseTime;
  // The start of the rise, counted as the sink, a 1 second pause, the drop and a 2 second pause.
  // With I = 0.5 and D = 1 it is 4.5 seconds. The callbacks inserted below rely on it, so a change
  // to any earlier step's length must be made here too.
  const float S = I + 1.0f + D + 2.0f;
  Platform::Ref<UnlockAnimation> self(*this);
  // Looks the stand up at each call instead of keeping a pointer, because DisplayUnlock later
  // makes the display's ShipStand the crate stand.
  const auto stand = [self]() -> SpinningModel* {
    MenuDisplayShip* shown = self ? self->_menuDisplayShip.Get() : nullptr;
    return shown ? shown->ShipStand.Get() : nullptr;
  };

  m_sequence = Sequence::Create();
  m_sequence.SetLink(gameObject());
  m_sequence.AppendCallback([self, stand] {
    if (!self) return;
    Shader::SetGlobalColor(kRimColor, self->rarityColor);
    if (SpinningModel* turning = stand()) {
      turning->UpdateCanPan(false);
      turning->SetTargetRotation(90.0f);
      turning->SetRotateVelocity(0.0f);
    }
    if (auto* audio = GameManager::Get<Managers::IAudioManager>()) audio->PlaySound(self->soundToPlay, self->transform().position());
  });
  // The drop's start: the platform sinks a little and the crate with it.
  if (platform) m_sequence.Append(DOLocalMove(*platform, {0.0f, _config.InitDrop, 0.0f}, I).SetEase(Ease::InCubic));
  if (container) {
    // The container sinks from its present height, so it moves by the same amount as a platform
    // that starts at height zero. Its local x and z go to zero.
    const float height = container->localPosition().y;
    auto sink = DOLocalMove(*container, {0.0f, height + _config.InitDrop, 0.0f}, I).SetEase(Ease::InCubic);
    // Runs beside the platform's sink when there is one; otherwise it takes that step's place in
    // the timeline.
    platform ? m_sequence.Join(sink) : m_sequence.Append(sink);
  }
  m_sequence.AppendCallback([self] {
    if (!self) return;
    if (Platform::ParticleSystem* poof = self->_vfxPoof.Get()) poof->Play();
    if (Platform::GameObject* glow = self->_platformWellGlow.Get()) glow->SetActive(true);
    self->UpdatePlatformWellMaterial(self->rarity);
    SetCameraOn(self->_panOutCamera, true);
  });
  m_sequence.AppendInterval(1.0f);
  m_sequence.AppendCallback([stand] {
    // The 90 degree target from the first callback is taken off just before the drop tweens the
    // same stand to -180 degrees.
    if (SpinningModel* turning = stand()) turning->RemoveTargetRotation();
  });
  // The crate drops through the platform, which turns away.
  bool first = true;
  // The first tween of a group is appended and the rest join it, so they run side by side
  // whichever objects are missing. The flag has to be set again before the next group.
  const auto add = [&](const Platform::Tweening::Tween& tween) {
    first ? m_sequence.Append(tween) : m_sequence.Join(tween);
    first = false;
  };
  if (platform) {
    add(DOLocalMove(*platform, {0.0f, -7.5f, 0.0f}, D).SetEase(Ease::InCubic));
    add(DOLocalRotate(*platform, {0.0f, -180.0f, 0.0f}, D).SetEase(Ease::InCubic));
  }
  if (container) add(DOLocalMove(*container, {0.0f, -7.5f, 0.0f}, D).SetEase(Ease::InCubic));
  // Here the stand is looked up while the sequence is being built, so the tween turns the one in
  // use when Play was called.
  if (SpinningModel* turning = stand()) add(DOLocalRotate(turning->transform(), {0.0f, -180.0f, 0.0f}, D).SetEase(Ease::InCubic));
  // With nothing to move, an empty interval keeps the drop D seconds long and S correct.
  if (first) m_sequence.AppendInterval(D);
  m_sequence.AppendCallback([self] {
    if (!self) return;
    Platform::GameObject& owner = self->gameObject();
    // The rays last 1.85 + 0.25 + 0.5 = 2.6 seconds while the main sequence waits 2. The crate is
    // therefore swapped during the short climb to full brightness, and the rays fade out over the
    // start of the rise.
    self->m_rays = Sequence::Create();
    self->m_rays.Append(GlobalFloat(kRaysBrightness, 2.5f, 1.85f, owner).SetEase(Ease::OutCubic));
    self->m_rays.Append(GlobalFloat(kRaysBrightness, self->_config.GlowRayMaxBrightness, 0.25f, owner).SetEase(Ease::OutBack));
    self->m_rays.Append(GlobalFloat(kRaysBrightness, 0.0f, 0.5f, owner).SetEase(Ease::InCubic));
    self->m_rays.SetLink(owner);
  });
  m_sequence.AppendInterval(2.0f);
  m_sequence.AppendCallback([self] {
    if (!self) return;
    // The crate is removed before the item is shown, since both use the same stand. This happens
    // while the platform and container are down at -7.5.
    self->HideCurrentCrate();
    self->DisplayUnlock();
  });
  // The rise: the item comes up on the turning platform.
  first = true;
  if (platform) {
    add(DOLocalMove(*platform, Vector3::zero, R).SetEase(_config.PlatformRiseAnimCurve));
    // The drop left the platform at -180 degrees. Starting the rise from zero lets the full turn
    // end facing the way it began.
    m_sequence.InsertCallback(S, [self] {
      if (self && self->_garagePlatformTransform) self->_garagePlatformTransform->SetLocalEulerAngles(Vector3::zero);
    });
    // 0 and 360 degrees are the same orientation, so the rotate mode matters: a rotation by the
    // shortest way would show no turn.
    add(DOLocalRotate(*platform, {0.0f, 360.0f, 0.0f}, R, RotateMode::FastBeyond360).SetEase(_config.PlatformRiseRotationEase));
  }
  if (container) add(DOLocalMove(*container, {0.0f, 1.4f, 0.0f}, R).SetEase(_config.PlatformRiseAnimCurve));
  if (display) {
    m_sequence.InsertCallback(S, [self] {
      if (MenuDisplayShip* shown = self ? self->_menuDisplayShip.Get() : nullptr)
        shown->transform().SetLocalEulerAngles(Vector3::zero);
    });
    add(DOLocalRotate(display->transform(), {0.0f, 360.0f, 0.0f}, R, RotateMode::FastBeyond360)
            .SetEase(_config.PlatformRiseRotationEase));
  }
  if (first) m_sequence.AppendInterval(R);
  // Placed by time, over the rise, so it does not lengthen it. With R = 2 the shake and confetti
  // come 0.6 seconds after the rise begins.
  m_sequence.InsertCallback(S + 0.3f * R, [self] {
    if (!self) return;
    self->ShakeCamera();
    self->StartConfetti();
  });
  auto rim = Sequence::Create();
  rim.Append(GlobalFloat(kRimBrightness, 1.0f, 0.4f, gameObject()).SetEase(Ease::OutSine));
  rim.Append(GlobalFloat(kRimBrightness, 0.75f, 0.4f, gameObject()).SetEase(Ease::OutSine));
  // Puts the rim back to dark so its swell to 1 starts from zero.
  m_sequence.InsertCallback(S + 0.4f * R, [] { Shader::SetGlobalFloat(kRimBrightness, 0.0f); });
  // The rim takes 0.8 seconds and can outlast a short rise. With R = 1 the rise ends at S + 1 but
  // the rim at S + 1.2, and the cheering waits for the rim.
  m_sequence.Insert(S + 0.4f * R, rim);
  // After everything before, the inserted rim tween included.
  m_sequence.AppendCallback([self] {
    if (!self) return;
    if (self->_unlockedItem && dynamic_cast<const TrailItem*>(self->_unlockedItem.get()))
      if (MenuDisplayShip* shown = self->_menuDisplayShip.Get()) shown->SetTrailVisibility(true);
    for (const auto& ref : self->CheeringScientists)
      if (CharacterAnimationController* scientist = ref.Get()) scientist->StartCheering();
    if (Platform::GameObject* glow = self->_platformWellGlow.Get()) glow->SetActive(false);
  });
  m_sequence.AppendInterval(1.0f);
  // The stand is released before onComplete runs, so the caller finds it ready to turn. If this
  // object has gone, onComplete is not called.
  m_sequence.AppendCallback([self, onComplete = std::move(onComplete)] {
    if (!self) return;
    if (SpinningModel* crateStand = self->_crateSpinningModel.Get()) {
      crateStand->UpdateRaycastTarget(self->_spinRaycastTargetImage.Get());
      crateStand->UpdateCanPan(true);
    }
    if (onComplete) onComplete();
  });
}

void UnlockAnimation::ShakeCamera() {
  // Turns the wide view off even when the camera has no noise component and the shake is left out.
  SetCameraOn(_panOutCamera, false);
  Platform::VirtualCamera* camera = _camera.Get();
  Platform::CameraNoise* noise = camera ? camera->gameObject().GetComponent<Platform::CameraNoise>() : nullptr;
  if (!noise) return;
  noise->SetAmplitudeGain(5.0f);
  Platform::Ref<Platform::CameraNoise> shaken(*noise);
  // The tween may outlast the camera, so reading and writing both go through a checked reference.
  const auto gain = [shaken] { return shaken ? shaken->AmplitudeGain() : 0.0f; };
  const auto set = [shaken](float value) {
    if (shaken) shaken->SetAmplitudeGain(value);
  };
  // The shake's own swell starts from still.
  m_shake = Sequence::Create();
  // Binding the value gives a callback without arguments. The gain then climbs to 2.5 in 0.1
  // seconds and dies away over 1.5.
  m_shake.AppendCallback(std::bind(set, 0.0f));
  m_shake.Append(Tween::To(gain, set, 2.5f, 0.1f).SetEase(Ease::OutCubic));
  m_shake.Append(Tween::To(gain, set, 0.0f, 1.5f).SetEase(Ease::OutCubic));
  m_shake.SetLink(gameObject());
}

// --- what is shown -------------------------------------------------------------------------------

void UnlockAnimation::DisplayUnlock() {
  const UnlockItemBase* item = _unlockedItem.get();
  MenuDisplayShip* display = _menuDisplayShip.Get();
  auto* cosmetics = GameManager::Get<CosmeticManager>();
  if (!item) return;
  // An emote is a flat picture, so it is dealt with first and needs neither the display ship nor
  // the cosmetics.
  if (const auto* emote = dynamic_cast<const EmoteItem*>(item)) {
    if (Platform::SpriteRenderer* picture = _emoteDisplay.Get()) {
      picture->SetSprite(emote->render);
      picture->gameObject().SetActive(true);
    }
    return;
  }
  if (!display) return;
  // Moves the display onto the crate's stand, so the item rises where the crate went down.
  display->ShipStand = _crateSpinningModel;
  SpinningModel* stand = display->ShipStand.Get();
  // The player's equipped character, ship and trail go on first, and the branch for the unlocked
  // item then replaces its own part. A new ship is therefore shown with the player's usual pilot.
  if (cosmetics)
    if (auto* profiles = GameManager::Get<Managers::ProfileManager>()) {
      const EquippedCosmetics& equipped = profiles->GetEquippedCosmetics();
      display->LinkCharacter(cosmetics->GetVisuals(equipped.Character));
      display->LinkShip(cosmetics->GetVisuals(equipped.Ship));
      display->LinkTrail(cosmetics->GetVisuals(equipped.Trail));
    }
  if (const auto* ship = dynamic_cast<const ShipItem*>(item)) {
    if (stand) stand->SetTargetRotation(0.0f);
    if (cosmetics) display->LinkShip(cosmetics->GetVisuals(ship->type));
    display->SetTrailVisibility(false);
  } else if (const auto* trail = dynamic_cast<const TrailItem*>(item)) {
    // A trail is shown from a fixed angle, so panning and spinning are switched off before the
    // stand is turned to it.
    if (stand) {
      stand->UpdateCanPan(false);
      stand->UpdateCanSpin(false);
      stand->SetTargetRotation(-106.0f);
    }
    if (cosmetics) display->LinkTrail(cosmetics->GetVisuals(trail->type));
    display->SetTrailVisibility(true);
  } else if (const auto* pilot = dynamic_cast<const CharacterItem*>(item)) {
    if (stand) stand->SetTargetRotation(0.0f);
    if (cosmetics) display->LinkCharacter(cosmetics->GetVisuals(pilot->type));
  }
}

// Recolours the well's own copy from Setup, so the scene's shared material is not changed. Without
// a copy the renderer keeps what it has.
void UnlockAnimation::UpdatePlatformWellMaterial(Rarity wellRarity) {
  const GodRaysColorPreset& preset = _config.GodRaysPresets[static_cast<std::size_t>(RarityIndex(wellRarity))];
  if (Platform::Material* well = _matWellGlow.get()) {
    well->SetFloat("_AlphaGlow", 0.0f);
    well->SetColor("_ColorA", preset.colorA);
    well->SetColor("_ColorB", preset.colorB);
    well->SetColor("_ColorC", preset.colorC);
    well->SetColor("_ColorBloom", preset.colorBloom);
    well->SetColor(preset.colorRays);
  }
  if (Platform::Renderer* renderer = _rendererWellGlow.Get(); renderer && _matWellGlow) renderer->SetSharedMaterial(_matWellGlow);
  if (Platform::Renderer* renderer = _vfxRendererGodRays.Get(); renderer && _matGodrays) renderer->SetSharedMaterial(_matGodrays);
}

void UnlockAnimation::HideUnlocks() {
  if (MenuDisplayShip* display = _menuDisplayShip.Get()) display->HideVisuals();
  if (Platform::SpriteRenderer* picture = _emoteDisplay.Get()) picture->gameObject().SetActive(false);
}

void UnlockAnimation::StartConfetti() {
  if (Platform::ParticleSystem* blast = _vfxConfettiBlast.Get()) blast->Play();
  if (Platform::ParticleSystem* falling = _vfxConfettiFalling.Get()) falling->Play();
}

// The particle systems are not part of any tween, so ending the sequences does not stop them.
void UnlockAnimation::EndConfetti() {
  if (Platform::ParticleSystem* blast = _vfxConfettiBlast.Get()) blast->Stop();
  if (Platform::ParticleSystem* falling = _vfxConfettiFalling.Get()) falling->Stop();
}

void UnlockAnimation::Teardown() {
  // Comes first so that no pending callback can show the item or start the confetti again after
  // the steps below have cleared them.
  KillTweens();
  HideCurrentCrate();
  HideUnlocks();
  EndConfetti();
  SetCameraOn(_camera, false);
  SetCameraOn(_panOutCamera, false);
}

}  // namespace SKV
