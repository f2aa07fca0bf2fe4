/*
 * Builds the season pass interface in code: the screen with its track, the introduction, the hub
 * card and the profile button. Small helpers create, size and tint rectangles, while list
 * templates describe a repeated item whose texts and switches are filled from data source paths.
 * kScreen assembles the tree by name, then LayOutScreen finds the parts by path and places them,
 * so names have to agree between the two. Filled level and slot lists call back into the
 * SeasonPassScreenUI above them. AddSeasonPassScreens registers the bindable members and hands the
 * configurations to the screen manager.
 */
#include "quillarc/seasonpass/ui/SeasonPassTemplates.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "kit/databinding/ArrayChildTemplate.hpp"
#include "kit/databinding/DataBinding.hpp"
#include "kit/databinding/DataBindingArray.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/math/Color32.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "quillarc/root/widgets/WebImage.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/controls/ScrollSnap.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
#include "platform/engine/ui/RectMask2D.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/seasonpass/ui/SeasonPassCardCompactUI.hpp"
#include "quillarc/seasonpass/ui/SeasonPassCardController.hpp"
#include "quillarc/seasonpass/ui/SeasonPassCardDataProvider.hpp"
#include "quillarc/seasonpass/ui/SeasonPassCardFullUI.hpp"
#include "quillarc/seasonpass/ui/SeasonPassHighlightDimSystem.hpp"
#include "quillarc/seasonpass/ui/SeasonPassLevelFill.hpp"
#include "quillarc/seasonpass/ui/SeasonPassLevelNotchUI.hpp"
#include "quillarc/seasonpass/ui/SeasonPassOnboardingScreen.hpp"
#include "quillarc/seasonpass/ui/SeasonPassRankData.hpp"
#include "quillarc/seasonpass/ui/SeasonPassProfileButton.hpp"
#include "quillarc/seasonpass/ui/SeasonPassScreenUI.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassClaimAll.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassSlotRewardBasicUI.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassSlotRewardClaimUI.hpp"
#include "quillarc/seasonpass/ui/images/WebImageHook_SeasonPass.hpp"
#include "quillarc/seasonpass/ui/purchase/SeasonPassPurchaseTemplates.hpp"
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardTemplates.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

namespace DB = Tessarine::DataBinding;
using DataSources::SeasonPass::CompactViewType;
using Platform::GameObject;

// Makes sure the new object has a rectangle before returning it, so callers can lay it out or add
// UI components straight away. The parent's hierarchy holds the object; the reference handed back
// is for setting it up.
GameObject& Child(GameObject& parent, const char* name) {
  GameObject& child = GameObject::Create(name, parent.transform());
  Platform::UI::RectTransform::Of(child);
  return child;
}

// Lays a rectangle out: that size, its pivot and anchors at `anchor` of its parent (the
// centre by default), `at` away from there.
Platform::UI::RectTransform& Place(GameObject& object, Platform::Vector2 size, Platform::Vector2 at = {},
                                   Platform::Vector2 anchor = {0.5f, 0.5f}) {
  // With both anchors on one point, the size delta is the rectangle's actual size. With the pivot
  // on that same point, an offset of zero puts the rectangle flush against that corner or centre.
  // Y grows upwards: the close button, anchored at {1, 1} with offset {-30, -30}, ends 30 units in
  // from the right and top edges, and {0, -48} from kTopLeft starts 48 units below the top.
  auto& rect = Platform::UI::RectTransform::Of(object);
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(at);
  return rect;
}
constexpr Platform::Vector2 kTopLeft{0.0f, 1.0f};

// Makes the object's rectangle fill its parent's.
Platform::UI::RectTransform& Fill(GameObject& object) {
  // With the anchors stretched over the parent, the size delta is a difference from the parent's
  // size, so zero means equal and the object follows later size changes. The pivot is left as it
  // was.
  auto& rect = Platform::UI::RectTransform::Of(object);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

// Places a text and lets it shrink to fit its rectangle.
void Fit(Platform::UI::Text& text, float largest) {
  // Sets the font range and nothing else; the rectangle comes from Place. The size varies between
  // 10 and `largest`, so `largest` must not be below 10; the callers here pass 16 to 40.
  text.SetEnableAutoSizing(true);
  text.SetFontSizeMin(10.0f);
  text.SetFontSizeMax(largest);
}

// A plain picture of one colour: without pixels an image is only its outline, and the
// picture is drawn with its own colours.
std::shared_ptr<Platform::Sprite> Plain(Platform::Color color) {
  // Sprites are kept for the life of the program and shared by colour, so a long row of tinted
  // slots needs just a few textures. The map has no lock: call this from one thread.
  static std::map<std::uint32_t, std::shared_ptr<Platform::Sprite>> made;
  const Platform::Color32 key(color);
  // Packs the colour as red, green, blue, alpha from the top byte down. The gold {1.0, 0.82, 0.2,
  // 1.0} becomes the bytes 255, 209, 51, 255 and so the key 0xFFD133FF. Colours that come to the
  // same bytes share a sprite, and a different alpha makes a different key.
  const std::uint32_t id = (std::uint32_t{key.r} << 24) | (std::uint32_t{key.g} << 16) | (std::uint32_t{key.b} << 8) | key.a;
  std::shared_ptr<Platform::Sprite>& sprite = made[id];
  if (!sprite) {
    auto texture = std::make_shared<Platform::Texture2D>("SeasonPassPlain", 2, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, color);
    sprite = Platform::Sprite::Create(texture, Platform::Rect(0.0f, 0.0f, 2.0f, 2.0f));
  }
  return sprite;
}

void Tint(GameObject& object, Platform::Color color) {
  // An existing image is reused so that refs to it stay right: LevelBar/Fill already holds the
  // image that SeasonPassLevelFill was given, and tinting must change that one instead of adding a
  // second.
  auto* image = object.GetComponent<Platform::UI::Image>();
  if (!image) image = &object.AddComponent<Platform::UI::Image>();
  image->SetSprite(Plain(color));
}

// A row of a list's children, left to right in their own sizes.
void Row(GameObject& list, float spacing, int lead = 0) {
  // Size control and forced expansion are off so that children keep the sizes Place gave them.
  // Their left edges are then predictable: with 88-wide items and a spacing of 6, item n starts at
  // lead + 94 * n. CellSize in SeasonPassScreenUI is the same step.
  auto& row = list.AddComponent<Platform::UI::HorizontalLayoutGroup>();
  row.SetSpacing(spacing);
  Platform::UI::RectOffset padding;
  padding.left = lead;
  row.SetPadding(padding);
  row.SetChildControlWidth(false);
  row.SetChildControlHeight(false);
  row.SetChildForceExpandWidth(false);
  row.SetChildForceExpandHeight(false);
}

// A text showing one bound value, through a format when given.
Platform::UI::Text& BoundText(GameObject& parent, const char* name, const char* path, const char* format = "") {
  // The binding sits on the same object as the text and writes to it by name. A path starting with
  // ^ is read from the list item the object belongs to, ^^ from the item one level further out,
  // and a path without it from the named data source. The format takes the value at {0}, so "x{0}"
  // shows 3 as x3.
  GameObject& child = Child(parent, name);
  auto& text = child.AddComponent<Platform::UI::Text>();
  auto& binding = child.AddComponent<DB::DataBinding>("Text/text", path);
  binding.m_stringFormat = format;
  return text;
}

void BoundActive(GameObject& object, const char* path) { object.AddComponent<DB::DataBinding>("GameObject/SetActive()", path); }

// Returns the list still without children, so callers can add its row layout and its
// m_onChildrenInstantiated handler before the first items arrive. A handler added later would miss
// the first fill.
DB::DataBindingArray& List(GameObject& parent, const char* name, std::shared_ptr<const DB::ArrayChildTemplate> item) {
  GameObject& child = Child(parent, name);
  auto& list = child.AddComponent<DB::DataBindingArray>();
  list.m_itemPrefab = std::move(item);
  return list;
}

// One level notch: its looks, its level and the pass's current level.
std::shared_ptr<const DB::ArrayChildTemplate> NotchTemplate() {
  // Made once, on first use, and shared by later calls. The path names the array whose entries the
  // items stand for, and the builder sets up the root of one item, so it must not keep state
  // between items.
  static const auto notch = DB::ArrayChildTemplate::Make("LevelNotch", "SeasonPass/XpSource/Levels", [](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    auto& animator = root.AddComponent<Platform::Animator>();
    // Unscaled time, because the game's clock stands still while the screen is open and a scaled
    // animator would stop with it.
    animator.SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
    for (std::string_view state : SeasonPassLevelNotchUI::Animations)
      animator.AddState({std::string(state), 0.25f, "", false, ""});
    auto& notch = root.AddComponent<SeasonPassLevelNotchUI>();
    notch._anim = &animator;
    Place(root, {88.0f, 56.0f});
    Tint(root, {0.10f, 0.14f, 0.24f, 1.0f});
    GameObject& pip = Child(root, "Pip");
    Place(pip, {10.0f, 10.0f}, {0.0f, -20.0f});
    notch._scrollFocusTransforms = {&pip.transform()};
    auto& level = BoundText(root, "Level", "^/LevelId");
    Place(level.gameObject(), {84.0f, 40.0f}, {0.0f, 4.0f});
    level.SetAlignment(Platform::UI::TextAlignmentOptions::Center);
    Fit(level, 26.0f);
    root.AddComponent<DB::DataBinding>("SeasonPassLevelNotchUI/LevelId", "^/LevelId");
    // ^^ steps out of the level entry to the experience element that owns the Levels array, so the
    // notches of a strip receive the same current level.
    root.AddComponent<DB::DataBinding>("SeasonPassLevelNotchUI/CurrentLevel", "^^/CurrentLevel");
  });
  return notch;
}

// The level strip, inside the experience element whose levels it lists.
std::shared_ptr<const DB::ArrayChildTemplate> LevelStripTemplate() {
  static const auto strip = DB::ArrayChildTemplate::Make("LevelStrip", "SeasonPass/XpSource", [](GameObject& root) {
    Place(root, {3000.0f, 56.0f}, {}, kTopLeft);
    auto& levels = List(root, "Levels", NotchTemplate());
    Place(levels.gameObject(), {3000.0f, 56.0f}, {}, kTopLeft);
    Row(levels.gameObject(), 6.0f);
    // A Ref, unlike a plain reference, can be tested, so the handler does nothing if the list has
    // been destroyed by the time the event fires.
    Platform::Ref<DB::DataBindingArray> ref = &levels;
    levels.m_onChildrenInstantiated.Add([ref] {
      if (!ref) return;
      // The search goes up from the list, because the template does not know which screen it is
      // built into. Passing true includes inactive objects. The root is stored before
      // OnLevelsPopulated, which is not told where the new notches are.
      if (auto* screen = ref->GetComponentInParent<SeasonPassScreenUI>(true)) {
        screen->_levelsRoot = &ref->transform();
        screen->OnLevelsPopulated();
      }
    });
  });
  return strip;
}

// One level slot of a rail: its level, its reward, and whether it is locked, claimable or claimed.
std::shared_ptr<const DB::ArrayChildTemplate> SlotTemplate() {
  static const auto slot = DB::ArrayChildTemplate::Make("Slot", "SeasonPass/Rail/SlotRewards", [](GameObject& root) {
    Place(root, {88.0f, 180.0f});
    GameObject& reward = Child(root, "Reward");
    Fill(reward);
    Tint(reward, {0.12f, 0.16f, 0.28f, 1.0f});
    // Switches the inner object and not the slot's root. A level without a reward on this rail
    // therefore keeps its 88-wide place in the row, and the slots after it stay under their own
    // levels.
    BoundActive(reward, "^/HasReward");
    auto& level = BoundText(reward, "Level", "^/LevelId");
    Place(level.gameObject(), {84.0f, 30.0f}, {0.0f, 70.0f});
    Fit(level, 22.0f);
    auto& item = BoundText(reward, "Item", "^/RewardId");
    Place(item.gameObject(), {84.0f, 90.0f}, {0.0f, 0.0f});
    Fit(item, 16.0f);
    auto& count = BoundText(reward, "Count", "^/RewardCount", "x{0}");
    Place(count.gameObject(), {84.0f, 30.0f}, {0.0f, -70.0f});
    Fit(count, 20.0f);
    // Its state as a mark in the top corner: locked grey, claimable gold, claimed green.
    const std::pair<const char*, Platform::Color> marks[] = {{"Locked", {0.55f, 0.58f, 0.62f, 1.0f}},
                                                             {"Claimable", {1.0f, 0.82f, 0.2f, 1.0f}},
                                                             {"Claimed", {0.3f, 0.85f, 0.4f, 1.0f}}};
    for (const auto& [name, color] : marks) {
      GameObject& mark = Child(reward, name);
      // In a slot of 88 x 180, the offset {32, 78} leaves the 16-wide mark 4 units from the right
      // and top edges: 44 - (32 + 8) and 90 - (78 + 8). The three marks lie on the same spot, so
      // if two flags were true the later one in the table would cover the earlier.
      Place(mark, {16.0f, 16.0f}, {32.0f, 78.0f});
      Tint(mark, color);
      // The mark's name chooses its flag: Locked reads IsLocked, Claimable reads CanClaim and
      // Claimed reads IsClaimed. A further name in the table would fall through to IsClaimed, so
      // extend this choice along with it.
      BoundActive(mark, (std::string("^/") + (std::string(name) == "Locked" ? "IsLocked" : std::string(name) == "Claimable" ? "CanClaim" : "IsClaimed")).c_str());
    }
    // The tap: claims the slot, or previews it while it cannot be claimed.
    auto& claim = reward.AddComponent<SeasonPassSlotRewardClaimUI>();
    // Off until the track's window of active rows reaches the slot.
    GameObject& tap = Child(reward, "Tap");
    Fill(tap);
    claim._button = &tap.AddComponent<Platform::UI::Button>();
    tap.SetActive(false);
    claim._canvasGroup = &reward.AddComponent<Platform::UI::CanvasGroup>();
    GameObject& focus = Child(reward, "Focus");
    Fill(focus);
    claim._scrollFocusGroup = &focus.AddComponent<Platform::UI::CanvasGroup>();
    focus.SetActive(false);
    auto& animator = reward.AddComponent<Platform::Animator>();
    animator.SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
    for (std::string_view state : SeasonPassSlotRewardClaimUI::AnimationNames)
      animator.AddState({std::string(state), 0.5f, "", false, ""});
    // The states are added first and the animator is then disabled, so a long rail does not run
    // one animator per slot. It has to be enabled before a state can play.
    animator.SetEnabled(false);
    claim._animator = &animator;
    claim._claimedIcon = &Child(reward, "ClaimedIcon");
    claim._notOwnedIcon = &Child(reward, "NotOwnedIcon");
    claim._lockedIcon = &Child(reward, "LockedIcon");
    claim._tapperIcon = &Child(reward, "TapperIcon");
    for (GameObject* icon : {claim._claimedIcon.Get(), claim._notOwnedIcon.Get(), claim._lockedIcon.Get(), claim._tapperIcon.Get()})
      Place(*icon, {16.0f, 16.0f}, {-32.0f, 78.0f});
    for (const char* member : {"SlotReward", "IsClaimed", "IsOwned", "IsLocked", "CanClaim"}) {
      // SlotReward is the one member whose source field has another name, SlotRewardInstance; the
      // other four use the same name on both sides. The bindings go on `reward` because that
      // object carries the component they write to.
      const std::string path = std::string("^/") + (std::string(member) == "SlotReward" ? "SlotRewardInstance" : member);
      reward.AddComponent<DB::DataBinding>(std::string("SeasonPassSlotRewardClaimUI/") + member, path);
    }
  });
  return slot;
}

// A rail: its title, its price and its slots, one per level.
std::shared_ptr<const DB::ArrayChildTemplate> RailTemplate(const char* path, std::size_t railIndex) {
  // Not a static like SlotTemplate, since path and index differ between calls; a static would give
  // both rails the first caller's path. Index 0 is the free rail and 1 the premium rail. The index
  // is captured by value because the builder runs after this function has returned.
  return DB::ArrayChildTemplate::Make("Rail", path, [railIndex](GameObject& root) {
    Place(root, {3000.0f, 230.0f}, {}, kTopLeft);
    // Its name and price above its slots, at the track's start.
    auto& title = BoundText(root, "Title", "^/TypeText");
    // The title line runs from left to right without overlaps: title 0 to 240, cost 250 to 340,
    // currency 345 to 585, owned mark 600 to 624, buy button 640 to 760, info button 770 to 806.
    // Widening one part means moving those after it.
    Place(title.gameObject(), {240.0f, 40.0f}, {0.0f, 0.0f}, kTopLeft);
    Fit(title, 26.0f);
    auto& cost = BoundText(root, "Cost", "^/CostLabel");
    Place(cost.gameObject(), {90.0f, 40.0f}, {250.0f, 0.0f}, kTopLeft);
    Fit(cost, 24.0f);
    auto& currency = BoundText(root, "Currency", "^/CostId");
    Place(currency.gameObject(), {240.0f, 40.0f}, {345.0f, 0.0f}, kTopLeft);
    Fit(currency, 22.0f);
    GameObject& owned = Child(root, "Owned");
    Place(owned, {24.0f, 24.0f}, {600.0f, -8.0f}, kTopLeft);
    Tint(owned, {0.3f, 0.85f, 0.4f, 1.0f});
    BoundActive(owned, "^/IsOwned");
    if (railIndex == 1) AddPurchaseButton(root);
    // Nothing else in this builder makes a Buy or PremiumInfo child, so on the free rail Find
    // returns null for both and the placing is skipped.
    if (Platform::Transform* buy = root.transform().Find("Buy")) {
      Place(buy->gameObject(), {120.0f, 36.0f}, {640.0f, -2.0f}, kTopLeft);
      Tint(buy->gameObject(), {1.0f, 0.82f, 0.2f, 1.0f});
    }
    if (Platform::Transform* info = root.transform().Find("PremiumInfo")) {
      Place(info->gameObject(), {36.0f, 36.0f}, {770.0f, -2.0f}, kTopLeft);
      Tint(info->gameObject(), {0.55f, 0.58f, 0.62f, 1.0f});
    }
    auto& slots = List(root, "Slots", SlotTemplate());
    Place(slots.gameObject(), {3000.0f, 180.0f}, {0.0f, -48.0f}, kTopLeft);
    // The level strip starts at level 0 and the rails at level 1: a cell in, each slot
    // stands under its level.
    Row(slots.gameObject(), 6.0f, 94);
    Platform::Ref<DB::DataBindingArray> ref = &slots;
    slots.m_onChildrenInstantiated.Add([ref, railIndex] {
      if (!ref) return;
      if (auto* screen = ref->GetComponentInParent<SeasonPassScreenUI>(true)) {
        if (screen->_railSlotRewardsRoots.size() <= railIndex) screen->_railSlotRewardsRoots.resize(railIndex + 1);
        screen->_railSlotRewardsRoots[railIndex] = &ref->transform();
        screen->OnSlotRewardsPopulated();
      }
    });
  });
}

std::shared_ptr<const DB::ArrayChildTemplate> XpBarTemplate() {
  static const auto bar = DB::ArrayChildTemplate::Make("XpBar", "SeasonPass/XpSource", [](GameObject& root) {
    Fill(root);
    // The rank picture, the level, the experience in it against what it needs, what is left.
    auto& level = BoundText(root, "Level", "^/CurrentLevel", "Level {0}");
    // Offsets are from the centre of a block 1500 wide. From the left: rank picture -675 to -605,
    // level -580 to -360, experience -310 to -190, slash -185 to -155, required -150 to -30, unit
    // -30 to 30, remaining text 30 to 630.
    Place(level.gameObject(), {220.0f, 50.0f}, {-470.0f, 18.0f});
    Fit(level, 34.0f);
    // The rank picture of the level; the pictures are the season's art, none shipped yet.
    GameObject& rank = Child(root, "Rank");
    Place(rank, {70.0f, 70.0f}, {-640.0f, 0.0f});
    auto& retriever = rank.AddComponent<SeasonPassRankRetriever>();
    retriever._rankImage = &rank.AddComponent<Platform::UI::Image>();
    retriever._rankImage->SetColor({0.02f, 0.45f, 0.55f, 1.0f});
    retriever._rankConfig = std::make_shared<SeasonPassRankData>();
    rank.AddComponent<DB::DataBinding>("SeasonPassRankRetriever/_currentLevel", "^/CurrentLevel");
    auto& levelXp = BoundText(root, "LevelXp", "^/CurrentLevelXp");
    Place(levelXp.gameObject(), {120.0f, 50.0f}, {-250.0f, 18.0f});
    Fit(levelXp, 30.0f);
    auto& of = Child(root, "Of").AddComponent<Platform::UI::Text>();
    of.SetText("/");
    Place(of.gameObject(), {30.0f, 50.0f}, {-170.0f, 18.0f});
    auto& required = BoundText(root, "Required", "^/CurrentXpRequired");
    Place(required.gameObject(), {120.0f, 50.0f}, {-90.0f, 18.0f});
    Fit(required, 30.0f);
    auto& unit = Child(root, "Unit").AddComponent<Platform::UI::Text>();
    unit.SetText("XP");
    Place(unit.gameObject(), {60.0f, 50.0f}, {0.0f, 18.0f});
    auto& more = BoundText(root, "More", "^/MoreExperienceText");
    Place(more.gameObject(), {600.0f, 50.0f}, {330.0f, 18.0f});
    Fit(more, 26.0f);
    GameObject& fill = Child(root, "LevelFill");
    // The bars lie below the text line without touching: this one spans -33 to -23, the total -42
    // to -38, and the block's separate LevelBar lies lower still, at -53 to -47.
    Place(fill, {1100.0f, 10.0f}, {80.0f, -28.0f});
    fill.AddComponent<Platform::UI::Image>().SetColor({0.02f, 0.93f, 0.99f, 1.0f});
    fill.AddComponent<DB::DataBinding>("Image/fillAmount", "^/LevelFillAmount");
    GameObject& total = Child(root, "TotalFill");
    Place(total, {1100.0f, 4.0f}, {80.0f, -40.0f});
    total.AddComponent<Platform::UI::Image>().SetColor({1.0f, 0.82f, 0.2f, 1.0f});
    total.AddComponent<DB::DataBinding>("Image/fillAmount", "^/TotalFillAmount");
  });
  return bar;
}

std::shared_ptr<const DB::ArrayChildTemplate> SummaryTemplate() {
  static const auto summary = DB::ArrayChildTemplate::Make("Summary", "SeasonPass/RewardsSource", [](GameObject& root) {
    Fill(root);
    auto& showcase = BoundText(root, "Showcase", "^/CurrentShowcaseLevelLabel");
    Place(showcase.gameObject(), {300.0f, 44.0f}, {-160.0f, 0.0f});
    Fit(showcase, 28.0f);
    GameObject& unclaimed = Child(root, "Unclaimed");
    Place(unclaimed, {300.0f, 44.0f}, {160.0f, 0.0f});
    BoundActive(unclaimed, "^/HasUnclaimedRewards");
    Fit(BoundText(unclaimed, "More", "^/AdditionalCompactUnclaimedRewardsText"), 24.0f);
  });
  return summary;
}

// One reward of the interrupted-claims notice.
const Platform::Template kCancelledClaimReward("CancelledClaimReward", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root);
  auto& basic = root.AddComponent<SeasonPassSlotRewardBasicUI>();
  GameObject& active = Child(root, "Active");
  basic._activeLook = &active;
  basic._inactiveLook = &Child(root, "Inactive");
  GameObject& picture = Child(active, "Picture");
  auto& image = picture.AddComponent<WebRawImage>();
  auto& adapter = picture.AddComponent<ItemToRawWebImage>();
  adapter._webImage = &image;
  basic._itemImage = &adapter;
  GameObject& count = Child(active, "Count");
  basic._countObject = &count;
  basic._countLabel = &count.AddComponent<Platform::UI::Text>();
  basic._ownedLockIcon = &Child(active, "OwnedLock");
  basic._lockIcon = &Child(active, "Lock");
  basic._notOwnedIcon = &Child(active, "NotOwned");
  basic._claimedIcon = &Child(active, "Claimed");
  basic._tapperIcon = &Child(active, "Tapper");
});

// The claim-all panel: its header (the exclamation mark and the claim-all button) and the
// list of what waits, shown while several rewards can be claimed.
std::shared_ptr<const DB::ArrayChildTemplate> ClaimAllTemplate() {
  static const auto panel = DB::ArrayChildTemplate::Make("ClaimAll", "SeasonPass/RewardsSource", [](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    auto& claimAll = root.AddComponent<SeasonPassClaimAll>();
    GameObject& activator = Child(root, "Panel");
    // The panel starts off while the root stays on. The component and its binding are on the root,
    // so HasMultipleUnclaimedRewards can still arrive while the panel is closed.
    activator.SetActive(false);
    claimAll._activator = &activator;
    GameObject& header = Child(activator, "Header");
    claimAll._headerRect = &Platform::UI::RectTransform::Of(header);
    claimAll._headerLayout = &header.AddComponent<Platform::UI::HorizontalLayoutGroup>();
    claimAll._headerButton = &header.AddComponent<Platform::UI::Button>();
    GameObject& mark = Child(header, "Exclamation");
    claimAll._exclamationMark = &mark;
    auto& markRect = Platform::UI::RectTransform::Of(mark);
    markRect.SetSizeDelta({32.0f, 32.0f});
    claimAll._headerItems = {&markRect};
    GameObject& claim = Child(header, "ClaimAllButton");
    claimAll._claimAllButton = &claim.AddComponent<Platform::UI::Button>();
    claimAll._fadeOnClose = {&claim.AddComponent<Platform::UI::CanvasGroup>()};
    GameObject& list = Child(activator, "List");
    claimAll._scrollView = &list.AddComponent<Platform::UI::ScrollRect>();
    GameObject& content = Child(list, "Content");
    auto& contentRect = Platform::UI::RectTransform::Of(content);
    contentRect.SetSizeDelta({320.0f, 88.0f});
    claimAll._contentRect = &contentRect;
    root.AddComponent<DB::DataBinding>("SeasonPassClaimAll/HasMultipleUnclaimedRewards", "^/HasMultipleUnclaimedRewards");
  });
  return panel;
}

// The two-page introduction: a carousel of two pages, each a text laid out in a column.
const Platform::Template kOnboarding("SeasonPassOnboarding", [](GameObject& panel) {
  Platform::UI::RectTransform::Of(panel);
  auto& onboarding = panel.AddComponent<SeasonPassOnboardingScreen>();
  onboarding._titleLabel = &Child(panel, "Title").AddComponent<Platform::UI::Text>();
  onboarding._onboardingTitle1 = "SDKLocalization/SeasonPass/ONBOARDING_TITLE_1";
  onboarding._onboardingTitle2 = "SDKLocalization/SeasonPass/ONBOARDING_TITLE_2";

  GameObject& view = Child(panel, "Pages");
  auto& viewRect = Platform::UI::RectTransform::Of(view);
  // Viewport, panel size and pages must share the size 900 x 500. With a spacing of 40 the second
  // page starts at 940, so one page fills the view and no edge of the other shows.
  viewRect.SetSizeDelta({900.0f, 500.0f});
  auto& carousel = view.AddComponent<Platform::UI::ScrollSnap>();
  carousel.SetPanelSize({900.0f, 500.0f});
  carousel.SetSpacing(40.0f);
  // Switched on by the introduction once the viewport has its size.
  carousel.SetEnabled(false);
  GameObject& pages = Child(view, "Content");
  carousel.SetViewport(&viewRect);
  carousel.SetContent(&Platform::UI::RectTransform::Of(pages));
  onboarding._onboardingViewportRect = &viewRect;
  onboarding._onboardingContentRect = &Platform::UI::RectTransform::Of(pages);
  onboarding._simpleScroll = &carousel;
  const char* texts[] = {"SDKLocalization/SeasonPass/ONBOARDING_PAGE_1", "SDKLocalization/SeasonPass/ONBOARDING_PAGE_2"};
  for (int i = 0; i < 2; ++i) {
    GameObject& page = Child(pages, i == 0 ? "Tab1" : "Tab2");
    Platform::UI::RectTransform::Of(page).SetSizeDelta({900.0f, 500.0f});
    auto& column = page.AddComponent<Platform::UI::VerticalLayoutGroup>();
    column.SetSpacing(12.0f);
    (i == 0 ? onboarding._tab1LayoutGroup : onboarding._tab2LayoutGroup) = &column;
    GameObject& text = Child(page, "Text");
    Place(text, {860.0f, 460.0f});
    auto& label = text.AddComponent<Platform::UI::Text>();
    label.SetText(Platform::LocalizedString(texts[i]).ToString());
    Fit(label, 34.0f);
  }

  auto& close = Child(panel, "Close").AddComponent<Platform::UI::Button>();
  Platform::Ref<GameObject> ref = &panel;
  // Closing just switches the panel off, so the info button can open the same panel again.
  close.onClick().Add([ref] {
    if (ref) ref->SetActive(false);
  });
});

// The introduction under the screen, closed until the header's info button opens it.
void Onboarding(GameObject& root, GameObject& header) {
  GameObject* panel = Platform::Object::Instantiate(kOnboarding, &root.transform());
  // LayOutScreen looks for a child named Onboarding. Without this name it would find nothing and,
  // as missing parts are skipped in silence, leave the panel unplaced.
  panel->SetName("Onboarding");
  panel->SetActive(false);
  Platform::Ref<GameObject> ref = panel;
  Child(header, "Info").AddComponent<Platform::UI::Button>().onClick().Add([ref] {
    if (ref) ref->SetActive(true);
  });
}

// Where the screen's parts lie on the reference screen of 1920 x 1080: the header with the
// season's dates along the top, the experience bar under it, the track of levels and rails
// across the middle, the showcase and the claim-all panel along the bottom.
void LayOutScreen(GameObject& root) {
  // Returns null for a path that is not there, and the lines below then skip that part without a
  // message. Renaming a part in kScreen therefore has to be matched here.
  auto at = [&root](const char* path) -> GameObject* {
    Platform::Transform* found = root.transform().Find(path);
    return found ? &found->gameObject() : nullptr;
  };
  Fill(root);
  Tint(root, {0.03f, 0.04f, 0.08f, 1.0f});
  if (GameObject* spinner = at("Loading")) Place(*spinner, {120.0f, 120.0f});
  if (GameObject* content = at("Content")) Fill(*content);
  // With the origin at the centre, the reference screen reaches from -540 to 540 in height. The
  // header takes 390 to 520, the experience block 270 to 380 and the track -340 to 220, so the
  // three do not touch.
  if (GameObject* header = at("Content/Header")) Place(*header, {1800.0f, 130.0f}, {0.0f, 455.0f});
  if (GameObject* banner = at("Content/Header/Banner")) {
    Place(*banner, {260.0f, 100.0f}, {-760.0f, 0.0f});
    if (auto* picture = banner->GetComponent<WebRawImage>()) picture->SetColor({0.10f, 0.14f, 0.24f, 1.0f});
  }
  if (GameObject* loading = at("Content/Header/Banner/Loading")) Place(*loading, {40.0f, 40.0f});
  const std::tuple<const char*, Platform::Vector2, Platform::Vector2, float> texts[] = {
      {"Content/Header/TimeLeft", {700.0f, 50.0f}, {0.0f, 28.0f}, 34.0f},
      {"Content/Header/StartDate", {560.0f, 40.0f}, {-290.0f, -30.0f}, 26.0f},
      {"Content/Header/EndDate", {560.0f, 40.0f}, {290.0f, -30.0f}, 26.0f},
  };
  for (const auto& [path, size, offset, largest] : texts)
    if (GameObject* text = at(path)) {
      Place(*text, size, offset);
      if (auto* label = text->GetComponent<Platform::UI::Text>()) Fit(*label, largest);
    }
  if (GameObject* info = at("Content/Header/Info")) {
    Place(*info, {64.0f, 64.0f}, {760.0f, 0.0f});
    Tint(*info, {0.02f, 0.45f, 0.55f, 1.0f});
  }
  if (GameObject* xp = at("Content/XpBlock")) Place(*xp, {1500.0f, 110.0f}, {0.0f, 325.0f});
  if (GameObject* list = at("Content/XpBlock/Xp")) Fill(*list);
  if (GameObject* bar = at("Content/XpBlock/LevelBar")) Place(*bar, {1100.0f, 6.0f}, {80.0f, -50.0f});
  if (GameObject* slider = at("Content/XpBlock/LevelBar/Slider")) Fill(*slider);
  if (GameObject* fill = at("Content/XpBlock/LevelBar/Fill")) {
    Fill(*fill);
    Tint(*fill, {0.02f, 0.45f, 0.55f, 1.0f});
  }
  // Same centre and height as XpBlock, so the two are alternatives; showing both would draw one
  // over the other.
  if (GameObject* completed = at("Content/CompletedBlock")) Place(*completed, {1200.0f, 110.0f}, {0.0f, 325.0f});
  if (GameObject* title = at("Content/CompletedBlock/Title")) Place(*title, {1200.0f, 60.0f}, {0.0f, 22.0f});
  if (GameObject* subtitle = at("Content/CompletedBlock/Subtitle")) Place(*subtitle, {1200.0f, 40.0f}, {0.0f, -30.0f});
  // The track: its rows (the levels, then each rail) from the top left of the content.
  if (GameObject* track = at("Content/Track")) Place(*track, {1080.0f, 560.0f}, {0.0f, -60.0f});
  // A window of about a dozen levels, the track's own 100 units at its ends.
  if (GameObject* viewport = at("Content/Track/Viewport")) {
    // 1080 units show 1080 / 94, about eleven and a half cells. The lists are far wider, and the
    // mask cuts them off at the window's edges.
    Place(*viewport, {1080.0f, 560.0f});
    viewport->AddComponent<Platform::UI::RectMask2D>();
  }
  if (GameObject* rows = at("Content/Track/Viewport/Content")) {
    auto& rect = Place(*rows, {100.0f, 560.0f}, {}, kTopLeft);
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({0.0f, 1.0f});
    // Looked up through the common base, so a horizontal or a vertical group fits. With size
    // control on, the group would set the lists' sizes itself and override the 3000-wide rows
    // placed below.
    if (auto* layout = rows->GetComponent<Platform::UI::HorizontalOrVerticalLayoutGroup>()) {
      layout->SetChildControlWidth(false);
      layout->SetChildControlHeight(false);
      layout->SetChildForceExpandWidth(false);
      layout->SetChildForceExpandHeight(false);
    }
  }
  // From the top, with the group's spacing of 6: levels 0 to 56, free rail 62 to 292, premium rail
  // 298 to 528, which fits the 560 of the window.
  const std::pair<const char*, float> lists[] = {{"Content/Track/Viewport/Content/LevelStrips", 56.0f},
                                                 {"Content/Track/Viewport/Content/FreeRail", 230.0f},
                                                 {"Content/Track/Viewport/Content/PremiumRail", 230.0f}};
  for (const auto& [path, height] : lists)
    if (GameObject* list = at(path)) Place(*list, {3000.0f, height}, {}, kTopLeft);
  // The bottom strip, from the left: claim-all -900 to -420, unclaimed rewards -250 to 50,
  // showcase 240 to 880. The highest top edge, -390, stays below the track's lower edge at -340.
  if (GameObject* showcase = at("Content/Showcase")) Place(*showcase, {640.0f, 60.0f}, {560.0f, -475.0f});
  if (GameObject* summary = at("Content/Showcase/Summary")) Fill(*summary);
  if (GameObject* unclaimed = at("Content/UnclaimedRewards")) Place(*unclaimed, {300.0f, 50.0f}, {-100.0f, -475.0f});
  if (GameObject* claimAll = at("Content/ClaimAll")) Place(*claimAll, {480.0f, 120.0f}, {-660.0f, -450.0f});
  // The introduction, when open, over the screen.
  if (GameObject* onboarding = at("Onboarding")) {
    Place(*onboarding, {1100.0f, 760.0f});
    Tint(*onboarding, {0.06f, 0.08f, 0.16f, 0.98f});
  }
  if (GameObject* title = at("Onboarding/Title")) {
    Place(*title, {900.0f, 70.0f}, {0.0f, 320.0f});
    if (auto* label = title->GetComponent<Platform::UI::Text>()) Fit(*label, 40.0f);
  }
  if (GameObject* close = at("Onboarding/Close")) {
    Place(*close, {64.0f, 64.0f}, {500.0f, 330.0f});
    Tint(*close, {0.75f, 0.25f, 0.3f, 1.0f});
  }
}

const Platform::Template kScreen("SeasonPassScreen", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root);
  auto& sdkScreen = root.AddComponent<SDKScreen>();
  auto& screen = root.AddComponent<SeasonPassScreenUI>();
  screen._SDKScreen = &sdkScreen;
  GameObject& spinner = Child(root, "Loading");
  screen._seasonPassLoadingSpinner = &spinner.AddComponent<Platform::UI::CanvasGroup>();

  GameObject& content = Child(root, "Content");
  // Off from the start. The loading spinner is outside Content, so it can show while the blocks
  // wait.
  content.SetActive(false);
  screen._seasonPassContentObj = &content;
  GameObject& header = Child(content, "Header");
  // The season's banner, from the pass's asset table.
  GameObject& banner = Child(header, "Banner");
  banner.AddComponent<WebRawImage>();
  GameObject& bannerLoading = Child(banner, "Loading");
  auto& bannerHook = banner.AddComponent<WebRawImageHook_SeasonPass>();
  bannerHook._assetId = "banner";
  bannerHook._loadingIcon = &bannerLoading;
  BoundText(header, "TimeLeft", "SeasonPass/TimeLeft");
  BoundText(header, "StartDate", "SeasonPass/StartDate");
  BoundText(header, "EndDate", "SeasonPass/EndDate");

  GameObject& active = Child(content, "ActiveBlock");
  screen._passActiveBlock = &active;
  GameObject& xpBlock = Child(content, "XpBlock");
  screen._xpProgressionBlock = &xpBlock;
  List(xpBlock, "Xp", XpBarTemplate());
  GameObject& levelBar = Child(xpBlock, "LevelBar");
  auto& levelFill = levelBar.AddComponent<SeasonPassLevelFill>();
  levelFill._levelProgressSlider = &Child(levelBar, "Slider").AddComponent<Platform::UI::Slider>();
  levelFill._levelProgressFill = &Child(levelBar, "Fill").AddComponent<Platform::UI::Image>();
  GameObject& completed = Child(content, "CompletedBlock");
  screen._passCompletedBlock = &completed;
  screen._passCompletedTitle = &Child(completed, "Title").AddComponent<Platform::UI::Text>();
  screen._passCompletedSubtitle = &Child(completed, "Subtitle").AddComponent<Platform::UI::Text>();
  screen._passCompletedTitleLoc = "SDKLocalization/SeasonPass/PASS_COMPLETED_TITLE";
  screen._passCompletedSubtitleLoc = "SDKLocalization/SeasonPass/PASS_COMPLETED_SUBTITLE";
  screen._passEndedTitleLoc = "SDKLocalization/SeasonPass/PASS_ENDED_TITLE";
  screen._passEndedSubtitleLoc = "SDKLocalization/SeasonPass/PASS_ENDED_SUBTITLE";

  // The track: a horizontal scroll view whose content lays out the level cells.
  GameObject& track = Child(content, "Track");
  auto& scroll = track.AddComponent<Platform::UI::ScrollRect>();
  scroll.SetHorizontal(true);
  scroll.SetVertical(false);
  GameObject& viewport = Child(track, "Viewport");
  auto& viewportRect = Platform::UI::RectTransform::Of(viewport);
  // A first size; LayOutScreen sets 1080 x 560 further down, and that one stands.
  viewportRect.SetSizeDelta({1080.0f, 600.0f});
  GameObject& trackContent = Child(viewport, "Content");
  auto& layout = trackContent.AddComponent<Platform::UI::VerticalLayoutGroup>();
  // Here the spacing is the vertical gap between the rows of the track; the same 6 between cells
  // is a separate literal in the Row calls.
  layout.SetSpacing(screen._gridSpacingSize);
  scroll.SetViewport(&viewportRect);
  scroll.SetContent(&Platform::UI::RectTransform::Of(trackContent));
  screen._scroll = &scroll;
  screen._gridLayoutGroup = &layout;
  // The order of the three lists is the order of the rows from top to bottom. Their names are the
  // paths LayOutScreen uses to size them.
  List(trackContent, "LevelStrips", LevelStripTemplate());
  screen._railSlotRewardsRoots.resize(2);
  List(trackContent, "FreeRail", RailTemplate("SeasonPass/FreeRailSource", 0));
  List(trackContent, "PremiumRail", RailTemplate("SeasonPass/PremiumRailSource", 1));

  GameObject& showcase = Child(content, "Showcase");
  screen._showcaseRewards = &showcase.AddComponent<Platform::UI::CanvasGroup>();
  List(showcase, "Summary", SummaryTemplate());
  GameObject& unclaimed = Child(content, "UnclaimedRewards");
  screen._unclaimedRewards = &unclaimed.AddComponent<Platform::UI::CanvasGroup>();
  screen._cancelledClaimRewardTemplate = kCancelledClaimReward;
  List(content, "ClaimAll", ClaimAllTemplate());

  Onboarding(root, header);
  // Has to come after the parts above exist, since it finds them by path, the introduction
  // included. The overlay and the close button are made later and placed by their own lines.
  LayOutScreen(root);

  // Later children are drawn on top, so this covers the content and the introduction, while the
  // close button, made after it, is not dimmed.
  GameObject& overlay = Child(root, "HighlightOverlay");
  Fill(overlay);
  screen._highlightOverlay = &overlay.AddComponent<Platform::UI::Image>();
  screen._highlightOverlay->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  overlay.AddComponent<SeasonPassHighlightDimSystem>().blocker = screen._highlightOverlay;
  overlay.SetActive(false);
  GameObject& closeObject = Child(root, "Close");
  Place(closeObject, {80.0f, 80.0f}, {-30.0f, -30.0f}, {1.0f, 1.0f});
  Tint(closeObject, {0.75f, 0.25f, 0.3f, 1.0f});
  auto& close = closeObject.AddComponent<Platform::UI::Button>();
  Platform::Ref<SeasonPassScreenUI> ref = &screen;
  close.onClick().Add([ref] {
    if (ref) ref->HideSeasonPassScreen();
  });
  screen._backButton = &close;
});

// The card's contents: one object per state, the level, the experience and the title.
SeasonPassCardDataProvider& CardContents(GameObject& card) {
  // Serves both the full and the compact card, so the provider has the same parts in either. The
  // canvas group and the button are on the card itself, which lets the whole card fade and take
  // taps as one.
  auto& provider = card.AddComponent<SeasonPassCardDataProvider>();
  provider._liveState = &Child(card, "Live");
  provider._upcomingState = &Child(card, "Upcoming");
  provider._expiredState = &Child(card, "Expired");
  provider._comingSoonState = &Child(card, "ComingSoon");
  provider._completedState = &Child(card, "Completed");
  provider._titleText = &Child(card, "Title").AddComponent<Platform::UI::Text>();
  provider._levelText = &Child(card, "Level").AddComponent<Platform::UI::Text>();
  provider._xpText = &Child(card, "Xp").AddComponent<Platform::UI::Text>();
  provider._cardCanvasGroup = &card.AddComponent<Platform::UI::CanvasGroup>();
  provider._cardButton = &card.AddComponent<Platform::UI::Button>();
  return provider;
}

Platform::Template CompactVariant(CompactViewType type) {
  // `type` is captured by value because the builder runs after this call has returned. The ^ paths
  // resolve against the RewardsSource entry that CompactCardTemplate builds for, so the variant
  // has to be created below that item.
  return Platform::Template(std::string("Compact") + std::string(Platform::EnumName(type)), [type](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    Child(root, "Name").AddComponent<Platform::UI::Text>().SetText(Platform::EnumName(type));
    BoundText(root, "Showcase", "^/CurrentShowcaseLevelLabel");
    BoundText(root, "More", "^/AdditionalCompactUnclaimedRewardsText");
  });
}

std::shared_ptr<const DB::ArrayChildTemplate> CompactCardTemplate() {
  static const auto compact = DB::ArrayChildTemplate::Make("CompactCard", "SeasonPass/RewardsSource", [](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    auto& variants = Child(root, "Variants").AddComponent<SeasonPassCardCompactUI>();
    // Relies on the view types being numbered without gaps from 0 and on
    // UnclaimedRewardsPremiumOwnedWithAdditional being the last. A type added after that one gets
    // no template unless the end of this loop moves.
    for (int type = 0; type <= static_cast<int>(CompactViewType::UnclaimedRewardsPremiumOwnedWithAdditional); ++type)
      variants._compactViewTypeTemplates.push_back(
          {static_cast<CompactViewType>(type), CompactVariant(static_cast<CompactViewType>(type))});
    variants.gameObject().AddComponent<DB::DataBinding>("SeasonPassCardCompactUI/CurrentCompactViewType",
                                                        "^/CurrentCompactViewType");
  });
  return compact;
}

const Platform::Template kHubCard("SeasonPassHubCard", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root);
  auto& controller = root.AddComponent<SeasonPassCardController>();
  // The full and the compact form have a placeholder and a card each, and the controller gets all
  // four. The compact card alone also lists the RewardsSource summary.
  controller.m_seasonPassCardFullSkeleton = &Child(root, "FullSkeleton");
  controller.m_seasonPassCardCompactSkeleton = &Child(root, "CompactSkeleton");
  GameObject& full = Child(root, "FullCard");
  full.AddComponent<SeasonPassCardFullUI>();
  CardContents(full);
  controller.m_seasonPassCardFull = &full;
  GameObject& compact = Child(root, "CompactCard");
  CardContents(compact);
  List(compact, "Summary", CompactCardTemplate());
  controller.m_seasonPassCardCompact = &compact;
});

const Platform::Template kProfileButton("ScreenProfileButton", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root);
  auto& button = root.AddComponent<Platform::UI::Button>();
  GameObject& shadow = Child(root, "Shadow");
  shadow.SetActive(false);
  GameObject& mark = Child(root, "Breadcrumb");
  mark.SetActive(false);
  auto& profile = root.AddComponent<ScreenProfileButton>();
  profile.profileButton = &button;
  profile.shadowObject = &shadow;
  profile.breadcrumb = &mark;
});

}  // namespace

// The templates are constants set up during the program's static initialization. Static
// initializers in another source file must not use these references, as the order between files is
// not defined.
const Platform::Template& SeasonPassOnboardingTemplate() { return kOnboarding; }
const Platform::Template& SeasonPassScreenTemplate() { return kScreen; }
const Platform::Template& SeasonPassHubCardTemplate() { return kHubCard; }
const Platform::Template& ProfileButtonTemplate() { return kProfileButton; }

void AddSeasonPassScreens(ScreenManager& screens) {
  // Bindings name their target as text, such as SeasonPassRankRetriever/_currentLevel, so these
  // types have to be registered before a template is built. The five are the season pass
  // components bound to by name in the templates above; a new one needs its line here.
  SeasonPassLevelNotchUI::RegisterBindableMembers();
  SeasonPassCardCompactUI::RegisterBindableMembers();
  SeasonPassRankRetriever::RegisterBindableMembers();
  SeasonPassSlotRewardClaimUI::RegisterBindableMembers();
  SeasonPassClaimAll::RegisterBindableMembers();
  screens._profileButtonTemplate = kProfileButton;
  SDKScreenConfiguration seasonPass;
  seasonPass._screenType = ScreenType::SeasonPassScreen;
  seasonPass._portrait = seasonPass._landscape = kScreen;
  seasonPass._cacheScreen = true;
  std::vector<SDKScreenConfiguration> configurations{seasonPass};
  AddRewardScreenConfigurations(configurations);
  AddPurchaseScreenConfigurations(configurations);
  // The reward and purchase helpers work on the same list before it is moved away, so it must not
  // be used after this call.
  screens.AddScreenConfigurations(std::move(configurations));
}

}  // namespace Quillarc::UI::SeasonPass
