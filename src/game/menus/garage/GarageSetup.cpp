#include "game/menus/garage/GarageSetup.hpp"

#include "game/menus/garage/CosmeticOptionUI.hpp"
#include "game/menus/garage/GarageContentPooler.hpp"
#include "game/menus/garage/GarageScreen.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/emotes/EmoteWheelSlot.hpp"
#include "game/ui/garage/EmoteOptionUI.hpp"
#include "game/ui/garage/EmoteWheelGarage.hpp"
#include "game/ui/widgets/Tooltip.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"

#include <cmath>

namespace SKV {

namespace {

using Platform::GameObject;
using namespace UI::TemplateParts;

// One tile: its button, picture, name, tick, border, background and vignette.
template <typename TTile>
Platform::Template TileTemplate(const char* name) {
  return Platform::Template(name, [](GameObject& root) {
    root.AddComponent<Platform::UI::Button>();
    auto& tile = root.AddComponent<TTile>();
    tile.backgroundImage = &AddImage(root, "Background");
    tile.backgroundVignette = &AddImage(root, "Vignette");
    tile.render = &AddImage(root, "Render");
    tile.borderImage = &AddImage(root, "Border");
    tile.tickImage = &AddImage(root, "Tick");
    if constexpr (std::is_base_of_v<UI::CosmeticOptionUI, TTile>) tile.displayName = &AddText(root, "Name");
  });
}

template <typename TPooler>
Platform::Ref<GarageContentPooler> AddPooler(GameObject& root, const char* name, Platform::Template tile,
                                              GarageContentPooler::SortingOrder order) {
  auto& pooler = GameObject::Create(name, root.transform()).AddComponent<TPooler>();
  pooler.m_optionTemplate = std::move(tile);
  pooler.m_sortingOrder = order;
  return Platform::Ref<GarageContentPooler>(&pooler);
}

void BuildPoolers(GameObject& root) {
  using Order = GarageContentPooler::SortingOrder;
  auto& poolers = root.AddComponent<GaragePoolers>();
  poolers.GarageContent_Ships = AddPooler<GarageContentPooler_Ships>(
      root, "GarageContent_Ships", TileTemplate<UI::ShipOptionUI>("ShipOption"), Order::NormalBeforeVariants);
  poolers.GarageContent_Trails = AddPooler<GarageContentPooler_Trails>(
      root, "GarageContent_Trails", TileTemplate<UI::TrailOptionUI>("TrailOption"), Order::LowestRarityFirst);
  poolers.GarageContent_Characters = AddPooler<GarageContentPooler_Characters>(
      root, "GarageContent_Characters", TileTemplate<UI::CharacterOptionUI>("CharacterOption"), Order::LowestRarityFirst);
  poolers.GarageContent_Emotes = AddPooler<GarageContentPooler_Emotes>(
      root, "GarageContent_Emotes", TileTemplate<UI::EmoteOptionUI>("EmoteOption"), Order::NewestUnlocked);
  poolers.GarageContent_Crates =
      AddPooler<GarageContentPooler_Crates>(root, "GarageContent_Crates", {}, Order::EndOfSortingOrder);
}

constexpr int kWheelSlots = 6;
constexpr float kWheelRadius = 170.0f;

Platform::UI::CanvasGroup& HiddenGroup(GameObject& object) {
  auto& group = object.AddComponent<Platform::UI::CanvasGroup>();
  group.SetAlpha(0.0f);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  return group;
}

// The emote tab's copy of the race's wheel: six slots, slot 0 on top, then clockwise.
void BuildEmoteWheel(GameObject& emotes, UI::GarageScreen& screen) {
  GameObject& backing = Child(emotes, "WheelBacking", {480.0f, 480.0f}, {-520.0f, 0.0f});
  backing.AddComponent<Platform::UI::Image>();
  screen._emoteBackPanelCanvasGroup = &HiddenGroup(backing);
  GameObject& wheelObject = Child(emotes, "EmoteWheelGarage", {480.0f, 480.0f}, {-520.0f, 0.0f});
  screen._emoteCanvasGroup = &HiddenGroup(wheelObject);
  auto& wheel = wheelObject.AddComponent<UI::EmoteWheelGarage>();
  for (int i = 0; i < kWheelSlots; ++i) {
    const float radians = (90.0f - 60.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
    GameObject& slot = Child(wheelObject, "Slot", {140.0f, 140.0f},
                            Platform::Vector2(std::cos(radians), std::sin(radians)) * kWheelRadius);
    auto& piece = slot.AddComponent<UI::EmoteRadialPiece>();
    piece.RadialPiece = &slot.AddComponent<Platform::UI::Image>();
    piece.EmoteBtn = &slot.AddComponent<Platform::UI::Button>();
    GameObject& holder = Child(slot, "Holder", {110.0f, 110.0f});
    piece.EmoteHolder = &Platform::UI::RectTransform::Of(holder);
    piece.EmoteImg = &AddImage(holder, "Picture");
    wheel._emoteRadialPieces.emplace_back(&piece);
  }
  screen._emoteWheelGarage = &wheel;
}

// Shown over a locked tile for a while; it hides when tapped.
void BuildLockedItemTooltip(GameObject& root, UI::GarageScreen& screen) {
  GameObject& object = Child(root, "LockedItemTooltip", {320.0f, 90.0f});
  object.AddComponent<Platform::UI::Image>();
  auto& group = HiddenGroup(object);
  Platform::UI::Button& dismiss = object.AddComponent<Platform::UI::Button>();
  auto& tooltip = object.AddComponent<Tooltip>();
  tooltip.m_canvasGroup = &group;
  tooltip.m_dismissButton = &dismiss;
  screen._lockedItemTooltip = &tooltip;
}

void BuildGarageScreen(GameObject& root) {
  auto& screen = root.AddComponent<UI::GarageScreen>();
  screen._garageHeader = &AddText(root, "Header");
  GameObject& left = Child(root, "LeftSide");
  screen._leftSideContainer = &left;
  screen._shipName = &AddText(left, "Title");
  Platform::UI::Button& select = AddButton(left, "Select");
  screen._selectBtn = &select;
  screen._selectText = &AddText(select.gameObject(), "Label");
  screen._shipDescription = &AddText(left, "Description");
  screen._backBtn = &AddButton(root, "Back");
  screen._visitTessarineButton = &AddButton(root, "VisitTessarine");
  screen._charactersBtn = &AddButton(root, "DriversTab");
  screen._shipsBtn = &AddButton(root, "ShipsTab");
  screen._trailsBtn = &AddButton(root, "TrailsTab");
  screen._emotesBtn = &AddButton(root, "EmotesTab");
  const auto panel = [&](const char* name, Platform::Ref<GameObject>& object, Platform::Ref<Platform::Transform>& grid) {
    GameObject& made = Child(root, name);
    object = &made;
    grid = &Child(made, "Grid").transform();
  };
  panel("Drivers", screen._characterPanel, screen._characterContainer);
  panel("Ships", screen._shipPanel, screen._shipContainer);
  panel("Trails", screen._trailPanel, screen._trailContainer);
  panel("Emotes", screen._emotePanel, screen._emoteContainer);
  if (GameObject* emotes = screen._emotePanel.Get()) BuildEmoteWheel(*emotes, screen);
  screen._loadingPanel = &Child(root, "Loading");
  BuildLockedItemTooltip(root, screen);
}

}  // namespace

void RegisterGarage() {
  UI::UITemplates::Register(Platform::Template("GaragePoolers", BuildPoolers));
  UI::UITemplates::Register(Platform::Template("GarageScreen", BuildGarageScreen));
}

}  // namespace SKV
