/*
 * Builds the garage's interface in code. RegisterGarage registers two templates: one makes the
 * object that holds the tile poolers, the other the whole screen. A builder takes a root object,
 * adds components and child objects to it, and stores references to them in the public fields of
 * the component that uses them. Order matters throughout: a part exists before it is wired, and
 * the two panel fitters exist before the panels that join their lists. The screen's starting state
 * is set here too, with the wheel, tooltip and crate marks hidden; choosing tabs and filling the
 * grids is left to the screen and poolers.
 */
#include "game/menus/garage/GarageSetup.hpp"

#include "game/menus/DynamicSize.hpp"
#include "game/menus/GridHeightSetter.hpp"
#include "game/menus/garage/CosmeticOptionUI.hpp"
#include "game/menus/garage/CrateOptionUI.hpp"
#include "game/menus/garage/ItemOptionUI.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "game/menus/garage/GarageContentPooler.hpp"
#include "game/menus/garage/GarageScreen.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/emotes/EmoteWheelSlot.hpp"
#include "game/ui/garage/EmoteOptionUI.hpp"
#include "game/ui/garage/EmoteWheelGarage.hpp"
#include "game/ui/animations/LockWobble.hpp"
#include "game/ui/animations/ShimmerStars.hpp"
#include "game/ui/animations/UIButtonResponse.hpp"
#include "game/ui/widgets/Tooltip.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RectMask2D.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/layout/GridLayoutGroup.hpp"

#include <cmath>

namespace SKV {

namespace {

using Platform::GameObject;
using Platform::UI::RectTransform;
using namespace UI::TemplateParts;

// One tile: its button, picture, name, tick, border, background and vignette.
template <typename TTile>
Platform::Template TileTemplate(const char* name) {
  // The wiring happens inside the builder, so a tile made from this template points at its own
  // children and not at another tile's. The places suit a 170-unit square: the tick, 36 wide and
  // centred 62 out, ends at 80, just inside the edge at 85.
  return Platform::Template(name, [](GameObject& root) {
    root.AddComponent<Platform::UI::Button>();
    auto& tile = root.AddComponent<TTile>();
    tile.backgroundImage = &AddImage(root, "Background");
    tile.backgroundVignette = &AddImage(root, "Vignette");
    tile.render = &AddImage(root, "Render", {120.0f, 120.0f}, {0.0f, 12.0f});
    tile.borderImage = &AddImage(root, "Border");
    tile.tickImage = &AddImage(root, "Tick", {36.0f, 36.0f}, {62.0f, 62.0f});
    // Decided at compile time for each tile type. A type that doesn't derive from CosmeticOptionUI
    // gets no name child, and needs no displayName field for this to compile.
    if constexpr (std::is_base_of_v<UI::CosmeticOptionUI, TTile>) {
      // One line under the render, shrunk to the tile's width: the longer names would otherwise
      // wrap over the row below.
      Platform::UI::Text& name = AddText(root, "Name", {160.0f, 40.0f}, {0.0f, -62.0f});
      // With wrapping off, a long name can only shrink: from 30 down to 12 to fit the 160-wide
      // box. A name still too wide at 12 is cut off by the Truncate mode.
      name.SetEnableWordWrapping(false);
      name.SetEnableAutoSizing(true);
      name.SetFontSizeMin(12.0f);
      name.SetFontSizeMax(30.0f);
      name.SetOverflowMode(Platform::UI::TextOverflowModes::Truncate);
      name.SetAlignment(Platform::UI::TextAlignmentOptions::Center);
      tile.displayName = &name;
    }
  });
}

// Makes a child of root carrying a TPooler and hands it back as a Ref to the base class, so pools
// of different types fit the same kind of field. The template and order are set after AddComponent
// returns, so TPooler's constructor can't rely on them.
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
  // The holder sits on the root and each pooler on a child of its own. A pooler is reached through
  // the holder's field, so a new kind needs both a field and a call here.
  auto& poolers = root.AddComponent<GaragePoolers>();
  poolers.GarageContent_Ships = AddPooler<GarageContentPooler_Ships>(
      root, "GarageContent_Ships", TileTemplate<UI::ShipOptionUI>("ShipOption"), Order::NormalBeforeVariants);
  poolers.GarageContent_Trails = AddPooler<GarageContentPooler_Trails>(
      root, "GarageContent_Trails", TileTemplate<UI::TrailOptionUI>("TrailOption"), Order::LowestRarityFirst);
  poolers.GarageContent_Characters = AddPooler<GarageContentPooler_Characters>(
      root, "GarageContent_Characters", TileTemplate<UI::CharacterOptionUI>("CharacterOption"), Order::LowestRarityFirst);
  poolers.GarageContent_Emotes = AddPooler<GarageContentPooler_Emotes>(
      root, "GarageContent_Emotes", TileTemplate<UI::EmoteOptionUI>("EmoteOption"), Order::NewestUnlocked);
  // Crates get an empty tile template, because the crates on the screen are built in place by
  // BuildCrateView.
  poolers.GarageContent_Crates =
      AddPooler<GarageContentPooler_Crates>(root, "GarageContent_Crates", {}, Order::EndOfSortingOrder);
}

// Tied to the 60 degree step in BuildEmoteWheel: 6 x 60 is a full turn. Another count needs
// another step, or the slots overlap or leave a gap.
constexpr int kWheelSlots = 6;
// Chosen together with the slot and wheel sizes: 170 plus half a 140 slot is 240, half of the 480
// wheel, so the top and bottom slots just touch its edge.
constexpr float kWheelRadius = 170.0f;
constexpr float kWheelX = -560.0f;

// Alpha 0 only makes a group invisible. The other two settings keep it from taking taps meant for
// what lies beneath, so whatever shows the group has to turn all three back.
Platform::UI::CanvasGroup& HiddenGroup(GameObject& object) {
  auto& group = object.AddComponent<Platform::UI::CanvasGroup>();
  group.SetAlpha(0.0f);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
  return group;
}

// The emote tab's copy of the race's wheel: six slots, slot 0 on top, then clockwise.
void BuildEmoteWheel(GameObject& emotes, UI::GarageScreen& screen) {
  // The backing is a sibling of the wheel, not its parent, and has its own canvas group, so the
  // two can be faded separately.
  GameObject& backing = Child(emotes, "WheelBacking", {480.0f, 480.0f}, {kWheelX, 0.0f});
  backing.AddComponent<Platform::UI::Image>();
  screen._emoteBackPanelCanvasGroup = &HiddenGroup(backing);
  GameObject& wheelObject = Child(emotes, "EmoteWheelGarage", {480.0f, 480.0f}, {kWheelX, 0.0f});
  screen._emoteCanvasGroup = &HiddenGroup(wheelObject);
  auto& wheel = wheelObject.AddComponent<UI::EmoteWheelGarage>();
  for (int i = 0; i < kWheelSlots; ++i) {
    // Starts at 90 degrees, straight up, and subtracts 60 per slot to go clockwise. Slot 0 lands
    // at (0, 170), slot 1 at 30 degrees is about (147, 85), and slot 3 at -90 degrees is (0,
    // -170).
    const float radians = (90.0f - 60.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
    GameObject& slot = Child(wheelObject, "Slot", {140.0f, 140.0f},
                            Platform::Vector2(std::cos(radians), std::sin(radians)) * kWheelRadius);
    auto& piece = slot.AddComponent<UI::EmoteRadialPiece>();
    piece.RadialPiece = &slot.AddComponent<Platform::UI::Image>();
    piece.EmoteBtn = &slot.AddComponent<Platform::UI::Button>();
    // The holder stands between the slot and its picture, so the picture can be moved or scaled
    // without disturbing the slot's own image and button.
    GameObject& holder = Child(slot, "Holder", {110.0f, 110.0f});
    piece.EmoteHolder = &Platform::UI::RectTransform::Of(holder);
    piece.EmoteImg = &AddImage(holder, "Picture");
    // Added in loop order, so a piece's index in the list is its slot number.
    wheel._emoteRadialPieces.emplace_back(&piece);
  }
  screen._emoteWheelGarage = &wheel;
}

// The screen is laid out on the interface's 1920 x 1080 reference: the header, back button and
// tabs along the top, the title and select button down the left, the tab's tiles in a
// scrolling grid on the right, and the 3D stand seen through the middle.
constexpr float kTopRow = 475.0f;
// The centre of the left column, 320 in from the screen's left edge at -960. The widest thing in
// it, the 560-wide star field, spans -920 to -360.
constexpr float kLeftColumn = -640.0f;
constexpr Platform::Vector2 kPanelSize{760.0f, 840.0f};
constexpr Platform::Vector2 kPanelPlace{540.0f, -45.0f};
// Four tiles fit across a panel: 4 x 170 plus 3 gaps of 16 is 728, within 760. A fifth would need
// 914.
constexpr Platform::Vector2 kTileSize{170.0f, 170.0f};
constexpr Platform::Vector2 kTileSpacing{16.0f, 16.0f};

// A tab's tiles: a scroll view masked to the panel, whose grid grows a row at a time as tiles
// come into it, and which the fitters size between their markers.
void BuildTilePanel(GameObject& root, const char* name, Platform::Ref<GameObject>& panelRef,
                    Platform::Ref<Platform::Transform>& gridRef, DynamicHeight& tall, DynamicWidth& wide) {
  GameObject& panel = Child(root, name, kPanelSize, kPanelPlace);
  panelRef = &panel;
  panel.AddComponent<Platform::UI::RectMask2D>();
  auto& scroll = panel.AddComponent<Platform::UI::ScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetVertical(true);
  // The panel is its own viewport, so the area that scrolls and the area the mask clips are the
  // same rectangle and stay so when the panel is resized.
  Platform::UI::RectTransform& viewport = Platform::UI::RectTransform::Of(panel);
  scroll.SetViewport(&viewport);

  GameObject& grid = GameObject::Create("Grid", panel.transform());
  Platform::UI::RectTransform& gridRect = Platform::UI::RectTransform::Of(grid);
  // Anchored along the top edge, as wide as the panel: the grid grows downwards.
  gridRect.SetAnchorMin({0.0f, 1.0f});
  gridRect.SetAnchorMax({1.0f, 1.0f});
  // The pivot is on the top edge, so added height extends downwards and the first row stays in
  // place.
  gridRect.SetPivot({0.5f, 1.0f});
  // Zero offsets make the grid exactly as wide as the panel. Both anchors are at the same height,
  // so its own height starts at zero and has to come from the GridHeightSetter below.
  gridRect.SetOffsetMin({0.0f, 0.0f});
  gridRect.SetOffsetMax({0.0f, 0.0f});
  auto& layout = grid.AddComponent<Platform::UI::GridLayoutGroup>();
  layout.SetCellSize(kTileSize);
  layout.SetSpacing(kTileSpacing);
  auto& height = grid.AddComponent<GridHeightSetter>();
  height.m_rectTransform = &gridRect;
  height.m_parentRectTransform = &viewport;
  height.m_gridLayoutGroup = &layout;
  scroll.SetContent(&gridRect);
  gridRef = &grid.transform();
  // The viewport joins both fitters' lists, so one pair of fitters measures all the tabs' panels.
  // The grid isn't listed, as its anchors already make it follow the panel's width.
  tall.m_objectives.emplace_back(&viewport);
  wide.m_objectives.emplace_back(&viewport);
}

// A padlock that shakes now and then, on the tooltip a locked tile shows.
void BuildLockedItemTooltip(GameObject& root, UI::GarageScreen& screen) {
  GameObject& object = Child(root, "LockedItemTooltip", {320.0f, 90.0f});
  object.AddComponent<Platform::UI::Image>();
  auto& group = HiddenGroup(object);
  // The button is on the tooltip itself, so a tap anywhere on it dismisses it. The padlock and
  // text lie over it and have their raycasts turned off, or they would catch the tap first.
  Platform::UI::Button& dismiss = object.AddComponent<Platform::UI::Button>();
  auto& tooltip = object.AddComponent<Tooltip>();
  tooltip.m_canvasGroup = &group;
  tooltip.m_dismissButton = &dismiss;
  screen._lockedItemTooltip = &tooltip;
  Platform::UI::Image& lock = AddImage(object, "Lock", {56.0f, 56.0f}, {-120.0f, 0.0f});
  lock.SetRaycastTarget(false);
  lock.gameObject().AddComponent<LockWobble>();
  AddText(object, "Locked", {200.0f, 70.0f}, {40.0f, 0.0f}).SetRaycastTarget(false);
}

// Stars that twinkle round the item's name.
void BuildTitleStars(GameObject& left, Platform::UI::Text& title) {
  // Copies the title's position, so the title has to be placed before this is called. Moving the
  // title later doesn't bring the stars along.
  GameObject& stars = Child(left, "TitleStars", {560.0f, 140.0f}, RectTransform::Of(title.gameObject()).anchoredPosition());
  auto& shimmer = stars.AddComponent<ShimmerStars>();
  const Platform::Vector2 spots[] = {{-250.0f, 45.0f}, {-120.0f, -55.0f}, {30.0f, 60.0f}, {150.0f, -50.0f}, {260.0f, 40.0f}};
  for (const Platform::Vector2& spot : spots) {
    Platform::UI::Image& star = AddImage(stars, "Star", {36.0f, 36.0f}, spot);
    star.SetRaycastTarget(false);
    IndividualStar entry;
    entry.image = &star;
    shimmer.m_stars.push_back(entry);
  }
}

// The select button swells while a finger is on it, and not while it reads "selected".
void AddPressResponse(Platform::UI::Button& button) {
  auto& response = button.gameObject().AddComponent<UIButtonResponse>();
  // Looks for the image on the button's own object, so this relies on AddButton having put one
  // there.
  response.image = button.gameObject().GetComponent<Platform::UI::Image>();
}

// The crate view: one crate per rarity, its face in the rarity's colours, under the title.
void BuildCrateView(GameObject& left) {
  using Rarity = Managers::ICosmeticManager::ItemRarity;
  GameObject& view = Child(left, "Crates", {520.0f, 150.0f}, {kLeftColumn, -150.0f});
  for (const Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::Legendary}) {
    // The place follows the rarity's numeric value, not its turn in the loop: 0 gives -170, 1
    // gives 0 and 2 gives 170. Renumbering the enum would move the crates.
    const float x = 170.0f * (static_cast<float>(rarity) - 1.0f);
    GameObject& object = Child(view, "Crate" + Platform::EnumName(rarity), {150.0f, 150.0f}, {x, 0.0f});
    auto& crate = object.AddComponent<UI::CrateOptionUI>();
    crate.crateRarity = rarity;
    crate.button = &object.AddComponent<Platform::UI::Button>();
    GameObject& faceObject = Child(object, "Face", {150.0f, 150.0f});
    auto& face = faceObject.AddComponent<UI::ItemOptionUI>();
    face.backgroundImage = &AddImage(faceObject, "Background");
    face.backgroundVignette = &AddImage(faceObject, "Vignette", {120.0f, 120.0f}, {0.0f, 0.0f});
    face.render = &AddImage(faceObject, "Render", {90.0f, 90.0f}, {0.0f, 0.0f});
    // Comes after the background, vignette and render are assigned, since it dresses the face for
    // this rarity.
    face.InitOption(rarity, UI::ItemOptionUI::kShip);
    Platform::UI::Image& border = AddImage(object, "BorderHighlight");
    border.SetEnabled(false);
    crate.m_borderHighlight = &border;
    Platform::UI::Image& tick = AddImage(object, "Tick", {36.0f, 36.0f}, {55.0f, 55.0f});
    // The tick starts enabled but fully transparent, unlike the border above, which starts
    // switched off.
    tick.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    crate.m_tickImage = &tick;
    crate.m_lockImage = &AddImage(object, "Lock", {40.0f, 40.0f}, {-55.0f, 55.0f});
    crate.m_currentAmountText = &AddText(object, "Amount", {140.0f, 40.0f}, {0.0f, -55.0f});
    GameObject& notice = Child(object, "Notification", {36.0f, 36.0f}, {55.0f, -55.0f});
    notice.AddComponent<Platform::UI::Image>();
    auto& noticeGroup = notice.AddComponent<Platform::UI::CanvasGroup>();
    noticeGroup.SetAlpha(0.0f);
    crate.m_notificationCanvasGroup = &noticeGroup;
  }
}

void BuildGarageScreen(GameObject& root) {
  auto& screen = root.AddComponent<UI::GarageScreen>();
  screen._backBtn = &AddButton(root, "Back", {160.0f, 90.0f}, {-860.0f, kTopRow}, "Back");
  screen._garageHeader = &AddText(root, "Header", {520.0f, 90.0f}, {-500.0f, kTopRow});
  // The names, references and labels are parallel arrays: entry i of each describes the same tab,
  // so they must be reordered together. tabRefs holds pointers to the screen's own fields, so the
  // loop fills those fields directly.
  const char* tabs[] = {"DriversTab", "ShipsTab", "TrailsTab", "EmotesTab"};
  Platform::Ref<Platform::UI::Button>* tabRefs[] = {&screen._charactersBtn, &screen._shipsBtn, &screen._trailsBtn,
                                                    &screen._emotesBtn};
  const char* tabLabels[] = {"Drivers", "Ships", "Trails", "Emotes"};
  // Tabs are 180 wide and 190 apart, centred at 255, 445, 635 and 825. The last ends at 915,
  // inside the screen's right edge at 960.
  for (int i = 0; i < 4; ++i)
    *tabRefs[i] = &AddButton(root, tabs[i], {180.0f, 90.0f}, {255.0f + 190.0f * static_cast<float>(i), kTopRow}, tabLabels[i]);

  // Groups what has to disappear together on the emote tab. The wheel and the card collection
  // button are children of root instead, so hiding this object leaves them alone.
  GameObject& left = Child(root, "LeftSide");
  screen._leftSideContainer = &left;
  Platform::UI::Text& title = AddText(left, "Title", {520.0f, 100.0f}, {kLeftColumn, 300.0f});
  screen._shipName = &title;
  BuildTitleStars(left, title);
  screen._shipDescription = &AddText(left, "Description", {520.0f, 70.0f}, {kLeftColumn, 210.0f});
  BuildCrateView(left);
  Platform::UI::Button& select = AddButton(left, "Select", {360.0f, 120.0f}, {kLeftColumn, -330.0f});
  screen._selectBtn = &select;
  // No label was passed to AddButton, so the text is found by searching the button's children. Its
  // wording is left to the screen, as it changes with the previewed item.
  screen._selectText = select.gameObject().GetComponentInChildren<Platform::UI::Text>();
  AddPressResponse(select);
  // The two sprites have the button's own size, as do the tab sprites below with theirs, so
  // swapping one for the other doesn't change the shape.
  screen._selectSprite = Platform::Sprite::Create("GarageSelectButton", {360.0f, 120.0f});
  screen._selectedSprite = Platform::Sprite::Create("GarageSelectedButton", {360.0f, 120.0f});
  screen._selectButtonMaterial = std::make_shared<Platform::Material>(nullptr, "GarageSelectText");
  screen._selectedButtonMaterial = std::make_shared<Platform::Material>(nullptr, "GarageSelectedText");
  screen._highlightedBtnSprite = Platform::Sprite::Create("GarageTabHighlighted", {180.0f, 90.0f});
  screen._nonHighlightedBtnSprite = Platform::Sprite::Create("GarageTab", {180.0f, 90.0f});
  screen._visitTessarineButton = &AddButton(root, "VisitTessarine", {360.0f, 90.0f}, {kLeftColumn, -470.0f}, "Card collection");

  // The panels reach from just under the tabs to just above the foot of the screen, and from
  // the middle of the screen to just inside its right edge.
  auto& tall = root.AddComponent<DynamicHeight>();
  // The markers are empty objects whose positions alone matter. The top one is at 475 - 70 = 405,
  // 25 below the tabs' lower edge at 430, and the bottom one at -510 is 30 above the screen's
  // foot.
  tall.m_topTransform = &RectTransform::Of(Child(root, "PanelsTop", {0.0f, 0.0f}, {kPanelPlace.x, kTopRow - 70.0f}));
  tall.m_bottomTransform = &RectTransform::Of(Child(root, "PanelsBottom", {0.0f, 0.0f}, {kPanelPlace.x, -510.0f}));
  auto& wide = root.AddComponent<DynamicWidth>();
  wide.m_leftTransform = &RectTransform::Of(Child(root, "PanelsLeft", {0.0f, 0.0f}, {150.0f, kPanelPlace.y}));
  wide.m_rightTransform = &RectTransform::Of(Child(root, "PanelsRight", {0.0f, 0.0f}, {930.0f, kPanelPlace.y}));
  // All four panels start on the same rectangle, and nothing here picks which one shows. The
  // fitters are passed by reference and gain one entry from each call.
  BuildTilePanel(root, "Drivers", screen._characterPanel, screen._characterContainer, tall, wide);
  BuildTilePanel(root, "Ships", screen._shipPanel, screen._shipContainer, tall, wide);
  BuildTilePanel(root, "Trails", screen._trailPanel, screen._trailContainer, tall, wide);
  BuildTilePanel(root, "Emotes", screen._emotePanel, screen._emoteContainer, tall, wide);
  // Measured whenever a tab is tapped, once the tab's panel has come up and its layout settled.
  for (const auto* tab : tabRefs)
    if (Platform::UI::Button* button = tab->Get())
      button->onClick().Add([tall = Platform::Ref<DynamicHeight>(&tall), wide = Platform::Ref<DynamicWidth>(&wide)] {
        // The handler keeps Refs and tests them on each tap, so a fitter that is gone is skipped.
        // One tap measures every panel in the lists, not just the tapped tab's.
        if (DynamicHeight* measuring = tall.Get()) measuring->CalculateAndSetHeight();
        if (DynamicWidth* measuring = wide.Get()) measuring->CalculateAndSetWidth();
      });
  // The wheel stands where the title and select button are, which the emote tab hides.
  BuildEmoteWheel(root, screen);
  // Has the size and place of the tile panels, so it covers the area where the tiles will appear.
  GameObject& loading = Child(root, "Loading", kPanelSize, kPanelPlace);
  AddText(loading, "Label", "Loading...").SetAlignment(Platform::UI::TextAlignmentOptions::Center);
  screen._loadingPanel = &loading;
  BuildLockedItemTooltip(root, screen);
}

}  // namespace

// Has to run before either template is asked for by name. It only hands over the builders; the
// poolers and the screen are separate templates, so one can be made without the other.
void RegisterGarage() {
  UI::UITemplates::Register(Platform::Template("GaragePoolers", BuildPoolers));
  UI::UITemplates::Register(Platform::Template("GarageScreen", BuildGarageScreen));
}

}  // namespace SKV
