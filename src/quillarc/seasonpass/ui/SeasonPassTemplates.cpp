#include "quillarc/seasonpass/ui/SeasonPassTemplates.hpp"

#include <string>

#include "kit/databinding/ArrayChildTemplate.hpp"
#include "kit/databinding/DataBinding.hpp"
#include "kit/databinding/DataBindingArray.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "quillarc/root/widgets/WebImage.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/controls/ScrollSnap.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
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

GameObject& Child(GameObject& parent, const char* name) {
  GameObject& child = GameObject::Create(name, parent.transform());
  Platform::UI::RectTransform::Of(child);
  return child;
}

// A text showing one bound value, through a format when given.
Platform::UI::Text& BoundText(GameObject& parent, const char* name, const char* path, const char* format = "") {
  GameObject& child = Child(parent, name);
  auto& text = child.AddComponent<Platform::UI::Text>();
  auto& binding = child.AddComponent<DB::DataBinding>("Text/text", path);
  binding.m_stringFormat = format;
  return text;
}

void BoundActive(GameObject& object, const char* path) { object.AddComponent<DB::DataBinding>("GameObject/SetActive()", path); }

DB::DataBindingArray& List(GameObject& parent, const char* name, std::shared_ptr<const DB::ArrayChildTemplate> item) {
  GameObject& child = Child(parent, name);
  auto& list = child.AddComponent<DB::DataBindingArray>();
  list.m_itemPrefab = std::move(item);
  return list;
}

// One level notch: its looks, its level and the pass's current level.
std::shared_ptr<const DB::ArrayChildTemplate> NotchTemplate() {
  static const auto notch = DB::ArrayChildTemplate::Make("LevelNotch", "SeasonPass/XpSource/Levels", [](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    auto& animator = root.AddComponent<Platform::Animator>();
    animator.SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
    for (std::string_view state : SeasonPassLevelNotchUI::Animations)
      animator.AddState({std::string(state), 0.25f, "", false, ""});
    auto& notch = root.AddComponent<SeasonPassLevelNotchUI>();
    notch._anim = &animator;
    notch._scrollFocusTransforms = {&Child(root, "Pip").transform()};
    BoundText(root, "Level", "^/LevelId");
    root.AddComponent<DB::DataBinding>("SeasonPassLevelNotchUI/LevelId", "^/LevelId");
    root.AddComponent<DB::DataBinding>("SeasonPassLevelNotchUI/CurrentLevel", "^^/CurrentLevel");
  });
  return notch;
}

// The level strip, inside the experience element whose levels it lists.
std::shared_ptr<const DB::ArrayChildTemplate> LevelStripTemplate() {
  static const auto strip = DB::ArrayChildTemplate::Make("LevelStrip", "SeasonPass/XpSource", [](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    auto& levels = List(root, "Levels", NotchTemplate());
    Platform::Ref<DB::DataBindingArray> ref = &levels;
    levels.m_onChildrenInstantiated.Add([ref] {
      if (!ref) return;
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
    Platform::UI::RectTransform::Of(root);
    GameObject& reward = Child(root, "Reward");
    BoundActive(reward, "^/HasReward");
    BoundText(reward, "Level", "^/LevelId");
    BoundText(reward, "Item", "^/RewardId");
    BoundText(reward, "Count", "^/RewardCount", "x{0}");
    BoundActive(Child(reward, "Locked"), "^/IsLocked");
    BoundActive(Child(reward, "Claimable"), "^/CanClaim");
    BoundActive(Child(reward, "Claimed"), "^/IsClaimed");
    // The tap: claims the slot, or previews it while it cannot be claimed.
    auto& claim = reward.AddComponent<SeasonPassSlotRewardClaimUI>();
    // Off until the track's window of active rows reaches the slot.
    GameObject& tap = Child(reward, "Tap");
    claim._button = &tap.AddComponent<Platform::UI::Button>();
    tap.SetActive(false);
    claim._canvasGroup = &reward.AddComponent<Platform::UI::CanvasGroup>();
    GameObject& focus = Child(reward, "Focus");
    claim._scrollFocusGroup = &focus.AddComponent<Platform::UI::CanvasGroup>();
    focus.SetActive(false);
    auto& animator = reward.AddComponent<Platform::Animator>();
    animator.SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
    for (std::string_view state : SeasonPassSlotRewardClaimUI::AnimationNames)
      animator.AddState({std::string(state), 0.5f, "", false, ""});
    animator.SetEnabled(false);
    claim._animator = &animator;
    claim._claimedIcon = &Child(reward, "ClaimedIcon");
    claim._notOwnedIcon = &Child(reward, "NotOwnedIcon");
    claim._lockedIcon = &Child(reward, "LockedIcon");
    claim._tapperIcon = &Child(reward, "TapperIcon");
    for (const char* member : {"SlotReward", "IsClaimed", "IsOwned", "IsLocked", "CanClaim"}) {
      const std::string path = std::string("^/") + (std::string(member) == "SlotReward" ? "SlotRewardInstance" : member);
      reward.AddComponent<DB::DataBinding>(std::string("SeasonPassSlotRewardClaimUI/") + member, path);
    }
  });
  return slot;
}

// A rail: its title, its price and its slots, one per level.
std::shared_ptr<const DB::ArrayChildTemplate> RailTemplate(const char* path, std::size_t railIndex) {
  return DB::ArrayChildTemplate::Make("Rail", path, [railIndex](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    BoundText(root, "Title", "^/TypeText");
    BoundText(root, "Cost", "^/CostLabel");
    BoundText(root, "Currency", "^/CostId");
    BoundActive(Child(root, "Owned"), "^/IsOwned");
    if (railIndex == 1) AddPurchaseButton(root);
    auto& slots = List(root, "Slots", SlotTemplate());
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
    Platform::UI::RectTransform::Of(root);
    BoundText(root, "Level", "^/CurrentLevel", "Level {0}");
    // The rank picture of the level; the pictures are the season's art, none shipped yet.
    GameObject& rank = Child(root, "Rank");
    auto& retriever = rank.AddComponent<SeasonPassRankRetriever>();
    retriever._rankImage = &rank.AddComponent<Platform::UI::Image>();
    retriever._rankConfig = std::make_shared<SeasonPassRankData>();
    rank.AddComponent<DB::DataBinding>("SeasonPassRankRetriever/_currentLevel", "^/CurrentLevel");
    BoundText(root, "LevelXp", "^/CurrentLevelXp");
    BoundText(root, "Required", "^/CurrentXpRequired");
    BoundText(root, "More", "^/MoreExperienceText");
    GameObject& fill = Child(root, "LevelFill");
    fill.AddComponent<Platform::UI::Image>();
    fill.AddComponent<DB::DataBinding>("Image/fillAmount", "^/LevelFillAmount");
    GameObject& total = Child(root, "TotalFill");
    total.AddComponent<Platform::UI::Image>();
    total.AddComponent<DB::DataBinding>("Image/fillAmount", "^/TotalFillAmount");
  });
  return bar;
}

std::shared_ptr<const DB::ArrayChildTemplate> SummaryTemplate() {
  static const auto summary = DB::ArrayChildTemplate::Make("Summary", "SeasonPass/RewardsSource", [](GameObject& root) {
    Platform::UI::RectTransform::Of(root);
    BoundText(root, "Showcase", "^/CurrentShowcaseLevelLabel");
    GameObject& unclaimed = Child(root, "Unclaimed");
    BoundActive(unclaimed, "^/HasUnclaimedRewards");
    BoundText(unclaimed, "More", "^/AdditionalCompactUnclaimedRewardsText");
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
    Child(page, "Text").AddComponent<Platform::UI::Text>().SetText(Platform::LocalizedString(texts[i]).ToString());
  }

  auto& close = Child(panel, "Close").AddComponent<Platform::UI::Button>();
  Platform::Ref<GameObject> ref = &panel;
  close.onClick().Add([ref] {
    if (ref) ref->SetActive(false);
  });
});

// The introduction under the screen, closed until the header's info button opens it.
void Onboarding(GameObject& root, GameObject& header) {
  GameObject* panel = Platform::Object::Instantiate(kOnboarding, &root.transform());
  panel->SetName("Onboarding");
  panel->SetActive(false);
  Platform::Ref<GameObject> ref = panel;
  Child(header, "Info").AddComponent<Platform::UI::Button>().onClick().Add([ref] {
    if (ref) ref->SetActive(true);
  });
}

const Platform::Template kScreen("SeasonPassScreen", [](GameObject& root) {
  Platform::UI::RectTransform::Of(root);
  auto& sdkScreen = root.AddComponent<SDKScreen>();
  auto& screen = root.AddComponent<SeasonPassScreenUI>();
  screen._SDKScreen = &sdkScreen;
  GameObject& spinner = Child(root, "Loading");
  screen._seasonPassLoadingSpinner = &spinner.AddComponent<Platform::UI::CanvasGroup>();

  GameObject& content = Child(root, "Content");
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
  viewportRect.SetSizeDelta({1080.0f, 600.0f});
  GameObject& trackContent = Child(viewport, "Content");
  auto& layout = trackContent.AddComponent<Platform::UI::HorizontalLayoutGroup>();
  layout.SetSpacing(screen._gridSpacingSize);
  scroll.SetViewport(&viewportRect);
  scroll.SetContent(&Platform::UI::RectTransform::Of(trackContent));
  screen._scroll = &scroll;
  screen._gridLayoutGroup = &layout;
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

  GameObject& overlay = Child(root, "HighlightOverlay");
  screen._highlightOverlay = &overlay.AddComponent<Platform::UI::Image>();
  overlay.AddComponent<SeasonPassHighlightDimSystem>().blocker = screen._highlightOverlay;
  overlay.SetActive(false);
  auto& close = Child(root, "Close").AddComponent<Platform::UI::Button>();
  Platform::Ref<SeasonPassScreenUI> ref = &screen;
  close.onClick().Add([ref] {
    if (ref) ref->HideSeasonPassScreen();
  });
  screen._backButton = &close;
});

// The card's contents: one object per state, the level, the experience and the title.
SeasonPassCardDataProvider& CardContents(GameObject& card) {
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

const Platform::Template& SeasonPassOnboardingTemplate() { return kOnboarding; }
const Platform::Template& SeasonPassScreenTemplate() { return kScreen; }
const Platform::Template& SeasonPassHubCardTemplate() { return kHubCard; }
const Platform::Template& ProfileButtonTemplate() { return kProfileButton; }

void AddSeasonPassScreens(ScreenManager& screens) {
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
  std::vector<SDKScreenConfiguration> configurations = screens._screenConfigurations;
  configurations.push_back(seasonPass);
  AddRewardScreenConfigurations(configurations);
  AddPurchaseScreenConfigurations(configurations);
  screens.SetScreenConfigurations(std::move(configurations));
}

}  // namespace Quillarc::UI::SeasonPass
