#include "game/menus/garage/GarageSetup.hpp"

#include "game/menus/garage/CosmeticOptionUI.hpp"
#include "game/menus/garage/GarageContentPooler.hpp"
#include "game/menus/garage/GarageScreen.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/garage/EmoteOptionUI.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/controls/Button.hpp"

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
    tile.background = &AddImage(root, "Background");
    tile.vignette = &AddImage(root, "Vignette");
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
  screen._backBtn = &AddButton(root, "Back");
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
  screen._loadingPanel = &Child(root, "Loading");
}

}  // namespace

void RegisterGarage() {
  UI::UITemplates::Register(Platform::Template("GaragePoolers", BuildPoolers));
  UI::UITemplates::Register(Platform::Template("GarageScreen", BuildGarageScreen));
}

}  // namespace SKV
