#pragma once
// The season summary overlay: everything the player's owned rails have given up to the
// current level, counted per item, opening from the middle with the season's key art, its
// light rays turning and a carousel whose last item closes it. The game's time runs while it
// is shown.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/economy/OrderedMap.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/root/widgets/ItemPictures.hpp"
#include "quillarc/root/widgets/ScrollFocusController.hpp"
#include "quillarc/seasonpass/SeasonPassDataV2.hpp"

namespace Quillarc::UI::SeasonPass {

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;

// One item of the summary: its picture and how many the season gave.
class SeasonPassSummaryRewardSlot final : public Platform::Behaviour {
 public:
  Platform::Ref<ItemToWebImage> _itemImage;
  Platform::Ref<Platform::UI::Text> _countLabel;

  void SetRewardData(const std::string& itemID, std::int64_t itemCount);
};

class SeasonPassCelebrationUI final : public SDKScreen {
 public:
  using Summary = ::Quillarc::Economy::OrderedMap<std::int64_t>;
  static constexpr float LightRayTurnSeconds = 15.0f;
  static constexpr float SummaryOpenDelay = 0.3f;
  static constexpr float SummaryOpenDuration = 0.5f;
  static constexpr float RankFeedbackDelay = 0.35f;

  // --- editor-set ---
  Platform::Ref<ScrollFocusController> _carousel;
  Platform::Ref<Platform::UI::Text> _interactionLabel, _levelReachedLabel;
  Platform::LocalizedString _nextText, _closeText, _levelReachedText;
  Platform::Ref<Platform::UI::RectTransform> _rewardSummary, _summaryViewport, _summaryContent;
  Platform::Ref<Platform::Transform> _summaryGrid;
  Platform::Template _summarySlotTemplate;
  std::vector<Platform::Ref<Platform::UI::Image>> _lightRays;
  Platform::Ref<Platform::GameObject> _hubStars, _gameStars;
  Platform::Event<> OnPlayGameStars;
  // Plays the rank reveal's feedbacks.
  Platform::Event<> OnPlayRankFeedback;
  // Drawn above the hub application's own canvases (the engine stand-in has no sorting layers).
  Platform::Ref<Platform::UI::Canvas> _keyArtCanvas;
  std::string _MaxLevelReached;

  void UpdateInteractionButton(bool isLastIndex);
  void OnFocusIndexChange(int childIndex);
  void OnInteractionPressed();
  void UpdateMaxLevelLabel();
  void End(ScreenType nextScreenType) override;

  bool LastItemInView() const { return m_lastItemInView; }
  const Summary& RewardSummary() const { return _rewardSummaryDict; }

  // Every owned rail's slots up to the level, claimed or not, summed per item id.
  static Summary GetAllEarnableRewardsUpToLevelV2(const SP::SeasonPassDataV2* pass, std::int32_t level);

 protected:
  void Start() override;

 private:
  Platform::Routine StartUpEffects();
  Platform::Routine PlayRankFeedbackAfter(float seconds);

  bool m_lastItemInView = false;
  float m_timeScaleBefore = 1.0f;
  // Per screen, not process-wide: several devices share the process.
  Summary _rewardSummaryDict;
};

}  // namespace Quillarc::UI::SeasonPass
