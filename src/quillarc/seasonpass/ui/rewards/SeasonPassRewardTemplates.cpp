/*
 * Builds the object trees of the reward overlays in code. Each template holds a builder that
 * receives a fresh root, adds components and named children, and wires the components' public
 * references to them. Templates nest: the display carries the page template and the celebration
 * the summary slot template, and those screens make their copies from them. Event handlers connect
 * components through captured references, and the functions at the end hand out the templates and
 * register the two screens that have a screen type.
 */
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardTemplates.hpp"

#include <optional>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/SoftShadow.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"
#include "quillarc/root/widgets/ScrollFocusController.hpp"
#include "quillarc/root/widgets/WebImage.hpp"
#include "quillarc/seasonpass/ui/claims/SeasonPassCelebrationUI.hpp"
#include "quillarc/seasonpass/ui/rewards/RewardDisplayEntryUI.hpp"
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardDisplayUI.hpp"
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardDisplayUIReward.hpp"
#include "quillarc/seasonpass/ui/rewards/SeasonPassRewardTransitionUI.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

using Platform::GameObject;

// Creates a named object under the parent and gives it a rectangle for UI layout. The result of Of
// is dropped because only its effect on the child is wanted here; builders that need the rectangle
// call Of again.
GameObject& Child(GameObject& parent, const char* name) {
  GameObject& child = GameObject::Create(name, parent.transform());
  Platform::UI::RectTransform::Of(child);
  return child;
}

// The currencies' display configuration the program ships, read once it can be read.
const ::Quillarc::Economy::CurrenciesConfig* Currencies() {
  // Stays empty while Load yields nothing, so each later call tries again and a caller gets null
  // until then. Once filled it is never reassigned, so the pointers that components keep stay
  // valid while the program runs.
  static std::optional<::Quillarc::Economy::CurrenciesConfig> config;
  if (!config) config = ::Quillarc::Economy::CurrenciesConfig::Load();
  return config ? &*config : nullptr;
}

// The page root carries two components that share its children: one shows the picture and amount,
// the other the texts and buttons. They meet only in the OnRewardSet handler at the end.
const Platform::Template kPage("RewardPage", [](GameObject& root) {
  auto& rect = Platform::UI::RectTransform::Of(root);
  auto& page = root.AddComponent<SeasonPassRewardDisplayUIReward>();
  page._rectTransform = &rect;
  GameObject& picture = Child(root, "Picture");
  auto& image = picture.AddComponent<WebImage>();
  auto& adapter = picture.AddComponent<ItemToWebImage>();
  // The adapter works through the WebImage on the same object, so both components are added before
  // they are linked.
  adapter._webImage = &image;
  adapter._currenciesConfig = Currencies();
  page._itemToWebImage = &adapter;
  page._softShadows = {&picture.AddComponent<Platform::UI::SoftShadow>()};
  page._countLabel = &Child(root, "Count").AddComponent<Platform::UI::Text>();
  // Shared by both components: the page switches this object on or off for a preview, while the
  // entry writes the text component added to it below.
  GameObject& description = Child(root, "Description");
  page._descriptionLabel = &description;

  auto& entry = root.AddComponent<RewardDisplayEntryUI>();
  entry._currenciesConfig = Currencies();
  entry._titleLabel = &Child(root, "Title").AddComponent<Platform::UI::Text>();
  entry._descriptionLabel = &description.AddComponent<Platform::UI::Text>();
  GameObject& interactArea = Child(root, "Interact");
  entry._buttonRect = &interactArea;
  entry._interactButton = &interactArea.AddComponent<Platform::UI::Button>();
  entry._buttonLabel = &Child(interactArea, "Label").AddComponent<Platform::UI::Text>();
  GameObject& close = Child(root, "Close");
  entry._closeButton = &close.AddComponent<Platform::UI::Button>();
  entry._closeButtonLabel = &Child(close, "Label").AddComponent<Platform::UI::Text>();
  // These are localization terms, not display text; the entry holds one per kind of reward, with
  // default terms beside them.
  entry._gemRewardDescription = "SDKLocalization/SeasonPass/REWARD_GEM_DESCRIPTION";
  entry._coinRewardDescription = "SDKLocalization/SeasonPass/REWARD_COIN_DESCRIPTION";
  entry._cardRewardDescription = "SDKLocalization/SeasonPass/REWARD_CARD_DESCRIPTION";
  entry._seasonPassRewardDescription = "SDKLocalization/SeasonPass/REWARD_SEASON_PASS_DESCRIPTION";
  entry._trophyRewardDescription = "SDKLocalization/SeasonPass/REWARD_TROPHY_DESCRIPTION";
  entry._defaultRewardDescription = "SDKLocalization/SeasonPass/REWARD_DEFAULT_DESCRIPTION";
  entry._coinRewardInteraction = "SDKLocalization/SeasonPass/REWARD_COIN_INTERACTION";
  entry._cardRewardInteraction = "SDKLocalization/SeasonPass/REWARD_CARD_INTERACTION";
  entry._seasonPassRewardInteraction = "SDKLocalization/SeasonPass/REWARD_SEASON_PASS_INTERACTION";
  entry._defaultRewardInteraction = "SDKLocalization/SeasonPass/REWARD_DEFAULT_INTERACTION";
  entry._gemRewardInteraction = "SDKLocalization/SeasonPass/REWARD_GEM_INTERACTION";
  entry._defaultSeasonPassRewardTitle = "SDKLocalization/SeasonPass/REWARD_SEASON_PASS_TITLE";
  entry._defaultRewardTitle = "SDKLocalization/SeasonPass/REWARD_DEFAULT_TITLE";
  entry._closeItem = "SDKLocalization/SeasonPass/REWARD_CLOSE";
  // Captured by value because the handler outlives this builder, and checked before use in case
  // the entry is gone by the time a reward is set.
  Platform::Ref<RewardDisplayEntryUI> ref = &entry;
  // SetReward raises this after it has filled the picture and count, so the entry receives the
  // same four values within that call.
  page.OnRewardSet.Add([ref](std::string id, std::int32_t count, std::int32_t total, bool preview) {
    if (ref) ref->OnManualRewardSet(id, count, total, preview);
  });
});

const Platform::Template kDisplay("SeasonPassRewardDisplay", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root);
  auto& display = root.AddComponent<SeasonPassRewardDisplayUI>();
  display._currenciesConfig = Currencies();
  display._rewardTemplate = kPage;
  // Everything visible hangs below this object, so its canvas group can fade the claiming text,
  // the pages and the buttons together.
  GameObject& content = Child(root, "Content");
  display._contentCanvasGroup = &content.AddComponent<Platform::UI::CanvasGroup>();
  auto& claiming = Child(content, "Claiming").AddComponent<Platform::UI::Text>();
  claiming.SetText("Claiming...");
  display._claimingIdleText = &claiming;
  GameObject& carousel = Child(content, "Rewards");
  // The carousel object is both the scroll controller's home and the container for the reward
  // pages, so pages placed in it are the controller's children.
  display._scrollFocusController = &carousel.AddComponent<ScrollFocusController>();
  display._rewardsContainer = &carousel.transform();
  GameObject& paginator = Child(content, "Paginator");
  // Starts hidden; the display holds the reference through which it can be shown.
  paginator.SetActive(false);
  display._paginatorControllerObject = &paginator;
  display._closeScreenButton = &Child(content, "Close").AddComponent<Platform::UI::Button>();
});

const Platform::Template kTransition("SeasonPassRewardTransition", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root);
  root.AddComponent<SeasonPassRewardTransitionUI>();
});

// One cell of the summary grid: a picture with its adapter, linked as on the reward page, and a
// count.
const Platform::Template kSummarySlot("SummarySlot", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root);
  auto& slot = root.AddComponent<SeasonPassSummaryRewardSlot>();
  GameObject& picture = Child(root, "Picture");
  auto& image = picture.AddComponent<WebImage>();
  auto& adapter = picture.AddComponent<ItemToWebImage>();
  adapter._webImage = &image;
  adapter._currenciesConfig = Currencies();
  slot._itemImage = &adapter;
  slot._countLabel = &Child(root, "Count").AddComponent<Platform::UI::Text>();
});

// The season summary: a carousel of the key art, the rank and the summary of rewards.
const Platform::Template kCelebration("SeasonPassCelebration", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root);
  auto& celebration = root.AddComponent<SeasonPassCelebrationUI>();
  GameObject& carousel = Child(root, "Carousel");
  celebration._carousel = &carousel.AddComponent<ScrollFocusController>();
  // KeyArt, Rank and Summary are created in the order in which the carousel presents them; moving
  // one changes the child indexes that the focus handler reports.
  GameObject& keyArt = Child(carousel, "KeyArt");
  celebration._keyArtCanvas = &keyArt.AddComponent<Platform::UI::Canvas>();
  celebration._lightRays = {&Child(keyArt, "Rays").AddComponent<Platform::UI::Image>()};
  celebration._hubStars = &Child(keyArt, "HubStars");
  celebration._gameStars = &Child(keyArt, "GameStars");
  GameObject& rank = Child(carousel, "Rank");
  celebration._levelReachedLabel = &Child(rank, "LevelReached").AddComponent<Platform::UI::Text>();
  GameObject& summary = Child(carousel, "Summary");
  auto& summaryRect = Platform::UI::RectTransform::Of(summary);
  // An explicit size of 900 by 480 units for the summary page, within which the viewport, the
  // content and the grid are nested.
  summaryRect.SetSizeDelta({900.0f, 480.0f});
  celebration._rewardSummary = &summaryRect;
  GameObject& viewport = Child(summary, "Viewport");
  celebration._summaryViewport = &Platform::UI::RectTransform::Of(viewport);
  GameObject& content = Child(viewport, "Content");
  celebration._summaryContent = &Platform::UI::RectTransform::Of(content);
  celebration._summaryGrid = &Child(content, "Grid").transform();
  celebration._summarySlotTemplate = kSummarySlot;
  celebration._interactionLabel = &Child(root, "InteractionLabel").AddComponent<Platform::UI::Text>();
  celebration._nextText = "SDKLocalization/SeasonPass/CELEBRATION_NEXT";
  celebration._closeText = "SDKLocalization/SeasonPass/CELEBRATION_CLOSE";
  celebration._levelReachedText = "SDKLocalization/SeasonPass/CELEBRATION_LEVEL_REACHED";
  // One reference serves both handlers below; each copies it and does nothing once the celebration
  // is gone.
  Platform::Ref<SeasonPassCelebrationUI> ref = &celebration;
  celebration._carousel->OnFocusReachedChild.Add([ref](int index) {
    if (ref) ref->OnFocusIndexChange(index);
  });
  // Placed under the root rather than the carousel, so one button serves all three pages and does
  // not count as a page itself.
  auto& interact = Child(root, "Interaction").AddComponent<Platform::UI::Button>();
  interact.onClick().Add([ref] {
    if (ref) ref->OnInteractionPressed();
  });
});

}  // namespace

// The references point at constants of this file that live until the program ends, so callers may
// keep them.
const Platform::Template& RewardDisplayTemplate() { return kDisplay; }
const Platform::Template& RewardDisplayPageTemplate() { return kPage; }
const Platform::Template& RewardTransitionTemplate() { return kTransition; }

// Existing entries are kept and not searched for duplicates: a second call on the same list would
// leave four entries instead of two.
void AddRewardScreenConfigurations(std::vector<SDKScreenConfiguration>& configurations) {
  SDKScreenConfiguration display;
  display._screenType = ScreenType::SeasonPassRewardDisplay;
  display._isPopup = true;
  // One template serves both orientations, so turning the device selects the same tree.
  display._portrait = display._landscape = kDisplay;
  configurations.push_back(display);
  SDKScreenConfiguration celebration;
  celebration._screenType = ScreenType::SeasonPassCelebration;
  celebration._portrait = celebration._landscape = kCelebration;
  configurations.push_back(celebration);
}

}  // namespace Quillarc::UI::SeasonPass
