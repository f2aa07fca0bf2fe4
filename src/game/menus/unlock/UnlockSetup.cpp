/*
 * Builds the reveal's scene object and its panel in code and registers both as templates.
 * BuildUnlockScene creates the parts and hands their addresses to the UnlockAnimation component,
 * which finds them through those fields and not by name. BuildUnlockScreen does the same for
 * UnlockScreen. A new part therefore needs both its creation and its assignment here. Parts that
 * must not show at first are switched off while building.
 */
#include "game/menus/unlock/UnlockSetup.hpp"

#include <memory>
#include <string>

#include "game/core/states/StateConfig.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/menus/display/MenuDisplayShip.hpp"
#include "game/menus/display/SpinningModel.hpp"
#include "game/menus/unlock/UnlockAnimation.hpp"
#include "game/menus/unlock/UnlockScreen.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/CameraNoise.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/rendering/Renderer.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/VirtualCamera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"

namespace SKV {

namespace {

using Platform::GameObject;
using namespace UI::TemplateParts;

// Creates a child under the parent and places it in the parent's local space, by default at its
// origin.
GameObject& Part(GameObject& parent, std::string name, Platform::Vector3 at = Platform::Vector3::zero) {
  GameObject& object = GameObject::Create(std::move(name), parent.transform());
  object.transform().SetLocalPosition(at);
  return object;
}

// Each call makes a material of its own, so changing the colour of one part does not tint another,
// even if both use the same material name.
Platform::Renderer& Drawn(GameObject& object, const std::string& material) {
  auto& renderer = object.AddComponent<Platform::Renderer>();
  renderer.SetSharedMaterial(std::make_shared<Platform::Material>(nullptr, material));
  return renderer;
}

// The builder keeps the bare pointer, not a copy of the text, so the name must outlive the
// template. String literals, as passed below, do.
Platform::Template Crate(const char* name) {
  return Platform::Template(name, [name](GameObject& root) { Drawn(root, name); });
}

void BuildUnlockScene(GameObject& root) {
  auto& reveal = root.AddComponent<UnlockAnimation>();
  // A reference to the component's own configuration: the assignments below change what the reveal
  // uses, not a copy.
  UnlockAnimationConfig& config = reveal._config;
  // The order is that of the rarities, Common, Rare, Legendary, and must match the ray presets
  // below. A crate's name also serves as its material's name.
  config.CrateModels = {Crate("Crate_Common"), Crate("Crate_Rare"), Crate("Crate_Legendary")};
  // Only the rays take the rarity's colour; the other colours of each preset stay at their default
  // white.
  config.GodRaysPresets[0].colorRays = config.ColorCommon;
  config.GodRaysPresets[1].colorRays = config.ColorRare;
  config.GodRaysPresets[2].colorRays = config.ColorLegendary;
  // The garage platform with its well, and the container the crate and the item ride on.
  GameObject& platform = Part(root, "GaragePlatform");
  reveal._garagePlatformTransform = &platform.transform();
  reveal._rendererPlatform = &Drawn(platform, "UnlockPlatform");
  // The rims are children of the platform, so they move with it, and each name serves as object
  // name and material name.
  for (const char* ring : {"PlatformRimInner", "PlatformRimOuter"})
    reveal._renderersPlatformChildren.emplace_back(&Drawn(Part(platform, ring), ring));
  GameObject& well = Part(platform, "WellGlow");
  reveal._platformWellGlow = &well;
  reveal._rendererWellGlow = &Drawn(well, "UnlockWellGlow");
  // The glow starts switched off; the reveal reaches it through _platformWellGlow.
  well.SetActive(false);
  // Crate, ship display and emote all sit under this container, so moving it carries them
  // together. It starts 1.4 above the root's origin.
  GameObject& container = Part(root, "UnlockContainer", {0.0f, 1.4f, 0.0f});
  reveal._unlockContainerTransform = &container.transform();
  GameObject& crates = Part(container, "CrateContainer");
  reveal._crateContainerTransform = &crates.transform();
  // The crate hangs on a stand of its own, apart from the display's, so the two can be turned
  // independently.
  auto& crateStand = Part(crates, "CrateStand").AddComponent<SpinningModel>();
  crateStand._canPan = false;
  reveal._crateSpinningModel = &crateStand;
  auto& displayStand = Part(container, "DisplayStand").AddComponent<SpinningModel>();
  auto& display = Part(container, "MenuDisplayShip").AddComponent<MenuDisplayShip>();
  display.ShipStand = &displayStand;
  display.UsesAudio = false;  // the reveal has its own sounds
  reveal._menuDisplayShip = &display;
  reveal._emoteDisplay = &Part(container, "EmoteDisplay").AddComponent<Platform::SpriteRenderer>();
  // The effects.
  const auto effect = [&](const char* name) { return &Part(root, name).AddComponent<Platform::ParticleSystem>(); };
  reveal._vfxPoof = effect("Poof");
  reveal._vfxConfettiBlast = effect("ConfettiBlast");
  reveal._vfxConfettiFalling = effect("ConfettiFalling");
  GameObject& rays = Part(root, "GodRays");
  // The rays' particle system and renderer share one object. The reveal gets both: one to play,
  // one whose material carries the colours.
  reveal._vfxGodRays = &rays.AddComponent<Platform::ParticleSystem>();
  reveal._vfxRendererGodRays = &Drawn(rays, "UnlockGodRays");
  // The close camera that shakes, and the one that pans out while the crate drops.
  GameObject& close = Part(root, "UnlockCamera", {0.0f, 2.5f, -6.0f});
  auto& closeCamera = close.AddComponent<Platform::VirtualCamera>();
  closeCamera.SetPriority(30);
  // Only the close camera gets the noise component, so the wide one has nothing to shake it.
  close.AddComponent<Platform::CameraNoise>();
  // Both cameras look at the container, not at the crate, so the target stays the same when the
  // crate gives way to the item.
  closeCamera.SetLookAt(&container.transform());
  reveal._camera = &closeCamera;
  GameObject& wide = Part(root, "PanOutCamera", {0.0f, 4.0f, -10.0f});
  auto& wideCamera = wide.AddComponent<Platform::VirtualCamera>();
  wideCamera.SetPriority(31);
  wideCamera.SetLookAt(&container.transform());
  reveal._panOutCamera = &wideCamera;
  // Both cameras start inactive, so creating the scene object does not yet bring either of them
  // into play.
  close.SetActive(false);
  wide.SetActive(false);
  // The touch area the stands are spun from: a clear image over the screen, on a canvas of its
  // own whose raycaster the stands find; a stand without one does not even turn to the angles
  // it is given. The display's stand has it from the start, with panning off; the crate stand
  // gets it, and its panning, once the reveal has played.
  GameObject& touchCanvas = Part(root, "SpinTouchArea");
  touchCanvas.AddComponent<Platform::UI::Canvas>();
  touchCanvas.AddComponent<Platform::UI::GraphicRaycaster>();
  GameObject& touch = Child(touchCanvas, "Area");
  Fill(touch);
  auto& area = touch.AddComponent<Platform::UI::Image>();
  // Alpha 0 keeps the image unseen, while it still serves as the area that takes the touches.
  area.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  reveal._spinRaycastTargetImage = &area;
  displayStand.UpdateRaycastTarget(&area);
  displayStand._canPan = false;
}

// The panel's counterpart to the scene above: it builds the hierarchy and fills the fields that
// UnlockScreen reads.
void BuildUnlockScreen(GameObject& root) {
  Fill(root);
  auto& screen = root.AddComponent<UI::UnlockScreen>();
  screen._canvasGroup = &root.AddComponent<Platform::UI::CanvasGroup>();
  GameObject& top = Child(root, "Top", {1920.0f, 260.0f}, {0.0f, 0.0f});
  Platform::UI::RectTransform& topRect = Platform::UI::RectTransform::Of(top);
  // Anchor and pivot both lie on the top edge, so y = 0 is the resting place and y = 260, the
  // panel's height, puts it just outside. UnlockScreen's slides rely on this.
  topRect.SetAnchorMin({0.5f, 1.0f});
  topRect.SetAnchorMax({0.5f, 1.0f});
  topRect.SetPivot({0.5f, 1.0f});
  screen._topRT = &topRect;
  screen._itemNameTxt = &AddText(top, "ItemName", {1200.0f, 140.0f}, {0.0f, -70.0f});
  screen._itemRarityTxt = &AddText(top, "ItemRarity", {1200.0f, 90.0f}, {0.0f, -190.0f});
  // The band has the same position and height as the rarity text, so the two must be moved
  // together.
  screen._itemRarityImg = &AddImage(top, "RarityBand", {1300.0f, 90.0f}, {0.0f, -190.0f});
  GameObject& bottom = Child(root, "Bottom", {1920.0f, 240.0f}, {0.0f, 0.0f});
  Platform::UI::RectTransform& bottomRect = Platform::UI::RectTransform::Of(bottom);
  // The mirror of the top panel: anchored and pivoted on the bottom edge, it rests at y = 0 and is
  // just outside at y = -240.
  bottomRect.SetAnchorMin({0.5f, 0.0f});
  bottomRect.SetAnchorMax({0.5f, 0.0f});
  bottomRect.SetPivot({0.5f, 0.0f});
  screen._bottomRT = &bottomRect;
  // Returns the button component for the screen's field. The two buttons stand 520 apart at x =
  // -260 and 260; with a width of 420 that leaves a gap of 100. A wider button needs a larger
  // offset.
  const auto button = [&](const char* name, const char* label, float x) {
    GameObject& object = Child(bottom, name, {420.0f, 140.0f}, {x, 120.0f});
    AddImage(object, "Background");
    AddText(object, "Label", label);
    auto& made = object.AddComponent<::UI::Components::UIElementButton>();
    made.AttachVisualGroup(object);
    return &made;
  };
  screen._btnContinue = button("Continue", "CONTINUE", -260.0f);
  screen._btnEquip = button("Equip", "EQUIP", 260.0f);
}

}  // namespace

void RegisterUnlock() {
  // The names come from default-constructed configurations, so a change of the default there
  // renames the template as well.
  UI::UITemplates::Register(Platform::Template(UnlockConfig{}.UnlockAnimationPrefab, BuildUnlockScene));
  UI::UITemplates::Register(Platform::Template(UIManagerConfig{}.UnlockScreen, BuildUnlockScreen));
}

}  // namespace SKV
