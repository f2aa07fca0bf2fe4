/*
 * Builds the interface of the post-race screens in code: object trees with sizes, positions and
 * colours, whose widgets are then handed to the screen components' fields.
 * RegisterResultsTemplates files three builders by name with UITemplates, and the results screen's
 * builder calls BuildLeaderboard and passes on the row and map vote templates for its lists. The
 * leaderboard and toast builders can also be called directly on an object. A hook set through
 * SetResultsScreenParts is read each time a results screen is built, so it has to be set before
 * the screen it should extend.
 */
#include "game/ui/results/ResultsTemplates.hpp"

#include <nlohmann/json.hpp>

#include "game/ui/framework/CountdownTimer.hpp"
#include "game/ui/framework/FinishAnimation.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/results/LeaderboardUI.hpp"
#include "game/ui/results/LevelCompleteScreen.hpp"
#include "game/ui/results/NewLeaderboardElement.hpp"
#include "game/ui/results/PlacementScreen.hpp"
#include "game/ui/results/SeasonPassToastUI.hpp"
#include "game/ui/results/TrackBottomBar.hpp"
#include "game/ui/vote/MapVoteElement.hpp"
#include "kit/audio/SoundLibrary.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "quillarc/root/widgets/ItemPictures.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;
using Platform::UI::RectTransform;

namespace {

// Null means nothing is added; the results screen's builder tests it before the call.
ResultsScreenParts s_resultsScreenParts = nullptr;

// One racer's line, 900 by 80. Everything visible sits in the inner "Row" object, which the
// component gets as its container, so the contents can move without moving the root that carries
// the row's size.
const Platform::Template kRow("LeaderboardRow", [](GameObject& root) {
  RectTransform::Of(root).SetSizeDelta({900.0f, 80.0f});
  auto& row = root.AddComponent<NewLeaderboardElement>();
  // The row's colours: a dark plate, the player's and party members' tinted, names light.
  row._defaultColor = {0.08f, 0.10f, 0.16f, 0.85f};
  row._playerColor = {0.02f, 0.45f, 0.55f, 0.90f};
  row._partyColor = {0.30f, 0.18f, 0.50f, 0.90f};
  row._highlightTextColor = {0.02f, 0.93f, 0.99f, 1.0f};
  row._defaultUnderlineColor = {1.0f, 1.0f, 1.0f, 0.15f};
  // Follows the highlight text colour, so it has to be set after it.
  row._highlightUnderlineColor = row._highlightTextColor;
  GameObject& handle = Child(root, "Row");
  row._container = RectTransform::Of(handle);
  row._backgroundImage = &handle.AddComponent<Platform::UI::Image>();
  row._backgroundFade = &AddImage(handle, "Fade");
  // With offsets taken from the centre, a 4 high strip at -38 covers -40 to -36, the bottom edge
  // of the 80 high row.
  row._backgroundUnderline = &AddImage(handle, "Underline", {900.0f, 4.0f}, {0.0f, -38.0f});
  // Left to right: place, avatar, name, time, then the buttons.
  row._placement = &AddText(handle, "Place", {90.0f, 80.0f}, {-395.0f, 0.0f});
  row._playerIconBackground = &AddImage(handle, "IconBackground", {64.0f, 64.0f}, {-310.0f, 0.0f});
  row._icon = &AddImage(handle, "Icon", {64.0f, 64.0f}, {-310.0f, 0.0f});
  row._partyIndicatorImage = &AddImage(handle, "Party", {28.0f, 28.0f}, {-284.0f, 24.0f});
  // One line, shrunk and then cut short before it reaches the time: a name may be 16 wide
  // characters long.
  row._name = &AddText(handle, "Name", {340.0f, 80.0f}, {-90.0f, 0.0f});
  // Wrapping goes off so that a long name stays on one line; the size then shrinks from 36 towards
  // 20, and what still does not fit is cut. The box spans -260 to 80, while the time's box starts
  // at 110.
  row._name->SetEnableWordWrapping(false);
  row._name->SetEnableAutoSizing(true);
  row._name->SetFontSizeMin(20.0f);
  row._name->SetFontSizeMax(36.0f);
  row._name->SetOverflowMode(Platform::UI::TextOverflowModes::Truncate);
  row._time = &AddText(handle, "Time", {160.0f, 80.0f}, {190.0f, 0.0f});
  // Three buttons 50 wide at steps of 60 leave gaps of 10; the last one ends at 445, just inside
  // the row's half width of 450.
  row._spectateButton = &AddButton(handle, "Spectate", {50.0f, 50.0f}, {300.0f, 0.0f});
  row._detailsButton = &AddButton(handle, "Details", {50.0f, 50.0f}, {360.0f, 0.0f});
  row._addButton = &AddButton(handle, "AddFriend", {50.0f, 50.0f}, {420.0f, 0.0f});
});

// One map in the vote. The button sits on the root itself, so the tile and not a part of it is
// what gets pressed.
const Platform::Template kMapVoteTile("MapVoteTile", [](GameObject& root) {
  RectTransform::Of(root).SetSizeDelta({300.0f, 200.0f});
  auto& tile = root.AddComponent<MapVoteElement>();
  tile._thumbnail = &AddImage(root, "Thumbnail");
  tile._outline = &AddImage(root, "Outline");
  tile._flag = &AddImage(root, "Flag");
  tile._bottomTintImage = &AddImage(root, "BottomTint");
  // Starts fully transparent, so the tile shows no tint until something gives it one.
  tile._bottomTintImage->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  // Six vote pictures, kept in the list in the order they are made, so index 0 is "Vote0".
  for (int i = 0; i < 6; ++i) tile._votes.emplace_back(&AddImage(root, "Vote" + std::to_string(i)));
  tile._voteButton = &root.AddComponent<Platform::UI::Button>();
  // The local player's mark is an object of its own with the picture inside, so both can be
  // switched together.
  GameObject& mine = Child(root, "LocalVote");
  tile._localPlayerVoteGameobject = &mine;
  tile._localPlayerVoteIconImage = &AddImage(mine, "Avatar");
});

}  // namespace

// Holds a single hook: a second call replaces the first, and null takes it away. Screens that are
// already built keep what they were given.
void SetResultsScreenParts(ResultsScreenParts parts) { s_resultsScreenParts = parts; }

// Rows and fillers share one container, so one layout group stacks them. The fillers are the
// height of a row: eight of them with 8 between need 8 * 80 + 7 * 8 = 696, which fits the list's
// height of 700. A count of zero or less makes none.
LeaderboardUI& BuildLeaderboard(GameObject& parent, int fillers) {
  GameObject& object = Child(parent, "Leaderboard", {900.0f, 700.0f});
  auto& list = object.AddComponent<LeaderboardUI>();
  list._canvasGroup = &object.AddComponent<Platform::UI::CanvasGroup>();
  GameObject& container = Child(object, "Rows");
  list._leaderboardContainer = RectTransform::Of(container);
  list._layoutElements = &container.AddComponent<Platform::UI::VerticalLayoutGroup>();
  list._layoutElements->SetSpacing(8.0f);
  // The list gets the template, not rows; only the fillers exist when this returns.
  list.rowTemplate = kRow;
  for (int i = 0; i < fillers; ++i) list._fillerElements.emplace_back(&Child(container, "Filler" + std::to_string(i), {900.0f, 80.0f}));
  return list;
}

namespace {

// Placed from the middle of its parent's top edge.
void FromTopEdge(GameObject& object) {
  // With both anchors on the top edge, a positive y lies above the screen area and a negative y
  // below its edge, whatever the parent's height.
  RectTransform& rect = RectTransform::Of(object);
  rect.SetAnchorMin({0.5f, 1.0f});
  rect.SetAnchorMax({0.5f, 1.0f});
}

// The toast's eight sounds, by field, from the audio table.
void LoadToastSounds(SeasonPassToastUI& toast) {
  // A missing or malformed table is logged and leaves the toast's sounds unset. The toast still
  // works, because its PlaySound and StartXpLoop skip a null sound.
  std::string error;
  const std::optional<nlohmann::json> table = Platform::Resources::LoadJson("audio/SeasonPassToastSounds", &error);
  if (!table || !table->is_object()) {
    Platform::Console::LogError("[SeasonPassToastUI] No sound table: " + error);
    return;
  }
  // A field that is absent or not a string gives no sound and no message, so one bad entry does
  // not cost the others.
  auto load = [&](const char* field) -> std::shared_ptr<Tessarine::Audio::ISound> {
    const auto name = table->find(field);
    if (name == table->end() || !name->is_string()) return nullptr;
    return Tessarine::Audio::SoundLibrary().LoadSound(name->get<std::string>());
  };
  toast._sfxFlyIn = load("_sfxFlyIn");
  toast._sfxFlyOut = load("_sfxFlyOut");
  toast._sfxXpGainLoop = load("_sfxXpGainLoop");
  toast._sfxXpEnd = load("_sfxXpEnd");
  toast._sfxLevelUp = load("_sfxLevelUp");
  toast._sfxRewardPop = load("_sfxRewardPop");
  toast._sfxRewardShow = load("_sfxRewardShow");
  toast._sfxRewardOut = load("_sfxRewardOut");
}

// The level-up burst over the level number, and the reward layout's two animations; the
// give-reward clip carries the key that shows the reward.
Platform::Animator& AddToastAnimator(GameObject& object, std::initializer_list<Platform::AnimatorState> states) {
  // Unscaled time keeps the clips in step with the toast's tweens and waits, which also ignore the
  // game's time scale.
  auto& animator = object.AddComponent<Platform::Animator>();
  animator.SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
  for (const Platform::AnimatorState& state : states) animator.AddState(state);
  return animator;
}

}  // namespace

// Builds the toast under a root that fills its parent. The banner holds what slides in and out;
// the resting marker, the large reward point and the season pass button are siblings of it, so
// they stay put while it moves. Sounds are loaded last, once the tree is wired.
void BuildSeasonPassToast(GameObject& root) {
  Fill(root);
  auto& toast = root.AddComponent<SeasonPassToastUI>();
  // The banner: the level on the left, the bar with its experience, the next reward on the right.
  // It rests above the results table, against the top of the screen whatever its shape, and
  // waits for its first earn just above it, out of sight: every slide goes from or to above.
  GameObject& banner = Child(root, "Container", {640.0f, 140.0f}, {0.0f, 80.0f});
  FromTopEdge(banner);
  toast._container = RectTransform::Of(banner);
  banner.AddComponent<Platform::UI::Image>().SetColor({0.06f, 0.08f, 0.16f, 0.92f});
  // An empty marker for the place where the banner stops. It has the same parent and the same
  // anchors as the banner, because the toast copies its anchored position straight onto the
  // banner; different anchors would make the same numbers mean another place.
  GameObject& resting = Child(root, "Resting", {640.0f, 140.0f}, {0.0f, -78.0f});
  FromTopEdge(resting);
  toast._anchorPoint = RectTransform::Of(resting);
  GameObject& level = Child(banner, "LevelBadge", {100.0f, 100.0f}, {-250.0f, 10.0f});
  level.AddComponent<Platform::UI::Image>().SetColor({0.02f, 0.45f, 0.55f, 1.0f});
  toast._levelText = &AddText(level, "Level");
  toast._levelText->SetAlignment(Platform::UI::TextAlignmentOptions::Center);
  // The level-up state names idle as the one to follow it. The reward's two states name none: the
  // toast starts them by name and switches the animator off when they are done.
  toast._levelUpAnimator = &AddToastAnimator(level, {{"idle", 1.0f}, {SeasonPassToastUI::LevelUpAnimationName, 0.8f, "", false, "idle"}});
  GameObject& bar = Child(banner, "XpBar", {300.0f, 24.0f}, {-20.0f, -30.0f});
  bar.AddComponent<Platform::UI::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.15f});
  toast._xpBar = &bar.AddComponent<Platform::UI::Slider>();
  GameObject& fill = Child(bar, "Fill");
  fill.AddComponent<Platform::UI::Image>().SetColor({0.02f, 0.93f, 0.99f, 1.0f});
  // The slider draws its value through this rectangle; without it the bar would have nothing to
  // stretch.
  toast._xpBar->SetFillRect(&RectTransform::Of(fill));
  // The experience and what the level needs read either side of the divider.
  toast._xpText = &AddText(banner, "Xp", {120.0f, 40.0f}, {-110.0f, 20.0f});
  toast._xpText->SetAlignment(Platform::UI::TextAlignmentOptions::Right);
  toast._xpDivider = &Child(banner, "Divider", {10.0f, 40.0f}, {-40.0f, 20.0f});
  toast._requiredXpText = &AddText(banner, "RequiredXp", {140.0f, 40.0f}, {40.0f, 20.0f});
  toast._requiredXpText->SetAlignment(Platform::UI::TextAlignmentOptions::Left);
  GameObject& reward = Child(banner, "Reward", {90.0f, 110.0f}, {230.0f, 0.0f});
  toast._rewardLayout = &reward;
  toast._giveRewardAnimator = &AddToastAnimator(reward, {{SeasonPassToastUI::RewardLayoutNoneAnimationName, 0.5f, "", false},
                                                         {SeasonPassToastUI::RewardLayoutGiveRewardAnimationName, 1.0f, "", false}});
  // Off until the toast plays a clip, which switches it on. Afterwards the toast switches it off
  // again, so that the clip does not move the reward while tweens do.
  toast._giveRewardAnimator->SetEnabled(false);
  auto& triggers = reward.AddComponent<SeasonPassToast_AnimationTriggers>();
  // The relay has to watch the very animator the toast plays the reward on, since the reward's
  // show sound hangs on that clip's progress.
  triggers._animator = toast._giveRewardAnimator;
  toast._animationTriggers = &triggers;
  GameObject& light = Child(reward, "Light", {120.0f, 120.0f});
  toast._lightEffect = RectTransform::Of(light);
  toast._lightRays = &AddImage(light, "Rays");
  // Invisible until a reward flies, the same state ResetLightEffect returns the rays to.
  toast._lightRays->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  GameObject& image = Child(reward, "Image", {58.0f, 80.0f});
  toast._rewardImage = RectTransform::Of(image);
  // The picture's opacity goes through its own group, apart from the count and lock labels, which
  // have groups of their own to fade separately.
  toast._rewardImageGroup = &image.AddComponent<Platform::UI::CanvasGroup>();
  auto& picture = image.AddComponent<Quillarc::WebRawImage>();
  auto& adapter = image.AddComponent<Quillarc::ItemToRawWebImage>();
  // The adapter needs the picture widget before the toast hands it an item or an address to show.
  adapter._webImage = &picture;
  toast._rewardPicture = &adapter;
  GameObject& count = Child(reward, "CountLabel", {60.0f, 30.0f}, {20.0f, -40.0f});
  toast._countLabelGroup = &count.AddComponent<Platform::UI::CanvasGroup>();
  toast._rewardCountText = &AddText(count, "Count");
  toast._rewardCountText->SetAlignment(Platform::UI::TextAlignmentOptions::Center);
  GameObject& lock = Child(reward, "LockLabel", {30.0f, 30.0f}, {-30.0f, 40.0f});
  toast._lockLabelGroup = &lock.AddComponent<Platform::UI::CanvasGroup>();
  // Lies on the same spot as the reward. SetReward shows one or the other: the reward if the next
  // level has one, otherwise that level's number.
  GameObject& badge = Child(banner, "NextLevel", {60.0f, 60.0f}, {230.0f, 0.0f});
  toast._levelBadge = &badge;
  toast._levelBadgeText = &AddText(badge, "Text");
  toast._levelBadgeText->SetAlignment(Platform::UI::TextAlignmentOptions::Center);
  // The tier's multiplier below the level: a star and its value.
  GameObject& multiplier = Child(banner, "Multiplier", {110.0f, 36.0f}, {-250.0f, -52.0f});
  toast._multiplierBadge = &multiplier;
  GameObject& star = Child(multiplier, "Star", {30.0f, 30.0f}, {-36.0f, 0.0f});
  star.AddComponent<Platform::UI::Image>().SetColor({1.0f, 0.82f, 0.2f, 1.0f});
  // Star and label are kept as rectangles because the toast scales each from zero when the badge
  // pops in.
  toast._multiplierStar = RectTransform::Of(star);
  GameObject& label = Child(multiplier, "Label", {70.0f, 36.0f}, {18.0f, 0.0f});
  toast._multiplierLabel = RectTransform::Of(label);
  toast._multiplierText = &AddText(label, "Value");
  toast._multiplierText->SetAlignment(Platform::UI::TextAlignmentOptions::Left);
  // Only a point: a reward that flies to the season pass button first grows here, outside the
  // banner.
  toast._largeRewardPoint = RectTransform::Of(Child(root, "LargeReward", {10.0f, 10.0f}, {0.0f, 60.0f}));
  // This position holds only while no anchor is set; with one, the toast moves the button onto it
  // every frame. The results screen's own anchor is laid at the same offsets.
  toast._seasonPassButton = &AddButton(root, "SeasonPassButton", {120.0f, 120.0f}, {700.0f, 400.0f});
  toast._seasonPassButtonGroup = &toast._seasonPassButton->gameObject().AddComponent<Platform::UI::CanvasGroup>();
  LoadToastSounds(toast);
}

// Call it before any of these names is looked up. It only stores the builders; the objects are
// made when a template is used, each time from the start.
void RegisterResultsTemplates() {
  UITemplates::Register(Platform::Template("SeasonPassToast", [](GameObject& root) { BuildSeasonPassToast(root); }));
  UITemplates::Register(Platform::Template("PlacementScreen", [](GameObject& root) {
    Fill(root);
    auto& screen = root.AddComponent<PlacementScreen>();
    // The place and the time in the middle of the screen, one over the other.
    screen.placementText = &AddText(root, "Placement", {600.0f, 200.0f}, {0.0f, 120.0f});
    screen.placementText->SetAlignment(Platform::UI::TextAlignmentOptions::Center);
    screen.timeText = &AddText(root, "Time", {600.0f, 100.0f}, {0.0f, -20.0f});
    screen.timeText->SetAlignment(Platform::UI::TextAlignmentOptions::Center);
    // The finish banner lies within the placement screen, which gets its animation directly
    // instead of searching for it.
    GameObject& banner = Child(root, "Finish");
    auto& finish = banner.AddComponent<FinishAnimation>();
    finish.text = &AddText(banner, "Text");
    finish.m_playOnAwakeText.clear();  // the banner waits, empty, for the race to name its text
    screen.finishAnimation = &finish;
  }));
  UITemplates::Register(Platform::Template("ResultsScreen", [](GameObject& root) {
    Fill(root);
    auto& screen = root.AddComponent<LevelCompleteScreen>();
    // Eight fillers, which is as many rows as the list's height holds.
    screen._leaderboardUI = &BuildLeaderboard(root, 8);
    screen._seasonPassAnchor = RectTransform::Of(Child(root, "SeasonPassAnchor", {400.0f, 120.0f}, {700.0f, 400.0f}));
    // At 220 high and centred on -430 it covers -540 to -320, the bottom strip of a 1920 by 1080
    // layout.
    GameObject& barObject = Child(root, "TrackBar", {1920.0f, 220.0f}, {0.0f, -430.0f});
    auto& bar = barObject.AddComponent<TrackBottomBar>();
    // The track on the left, the countdown to the next race on the right.
    bar._minimap = &AddImage(barObject, "Minimap", {280.0f, 180.0f}, {-780.0f, 0.0f});
    bar._txtTrackName = &AddText(barObject, "TrackName", {800.0f, 60.0f}, {-200.0f, 60.0f});
    bar._txtLaps = &AddText(barObject, "Laps", {800.0f, 60.0f}, {-200.0f, -10.0f});
    // Shares its spot and size with the track name, so showing both at once would print one over
    // the other.
    bar._txtMapVote = &AddText(barObject, "MapVoteTitle", {800.0f, 60.0f}, {-200.0f, 60.0f});
    GameObject& countdown = Child(barObject, "Countdown", {160.0f, 100.0f}, {820.0f, -20.0f});
    auto& timer = countdown.AddComponent<CountdownTimer>();
    timer.text = &AddText(countdown, "Seconds");
    timer.m_imgGlow = &AddImage(countdown, "Glow");
    bar._countdown = &timer;
    bar._txtCountdownLabel = &AddText(barObject, "CountdownLabel", {420.0f, 60.0f}, {560.0f, 60.0f});
    bar._countdownIcon = &Child(barObject, "CountdownIcon", {60.0f, 60.0f}, {700.0f, -20.0f});
    bar._keepPlayingButton = &AddButton(barObject, "KeepPlaying", {320.0f, 80.0f}, {520.0f, -40.0f}, "Keep playing");
    // The tiles are not made here: the bar gets the template and the container to put them in.
    bar._mapVoteElementTemplate = kMapVoteTile;
    bar._mapVoteContainer = RectTransform::Of(Child(barObject, "MapVote"));
    bar._mapVoteOverlay = &Child(barObject, "MapVoteOverlay");
    screen._bottomBar = &bar;
    // Runs last, when the leaderboard, the anchor and the bottom bar are all in place, so the hook
    // can rely on the screen's fields being set.
    if (s_resultsScreenParts) s_resultsScreenParts(root, screen);
  }));
}

}  // namespace SKV::UI
