#pragma once
// The countdown of a challenge: until it closes, until it finishes, or that it is over; the
// text changes at most once a second of real time, so it runs while the game's time stands.

#include <string>

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/localization/Localize.hpp"
#include "quillarc/challenges/ui/widgets/BaseChallengeSystemUI.hpp"

namespace Quillarc::UI::Challenges {

class WidgetChallengeTimeRemaining final : public BaseChallengeSystemUIComponent {
 public:
  static constexpr const char* kCloseDays = "CLOSE_DAYS";
  static constexpr const char* kCloseHours = "CLOSE_HOURS";
  static constexpr const char* kCloseMinutes = "CLOSE_MINUTES";
  static constexpr const char* kCloseSeconds = "CLOSE_SECONDS";
  static constexpr const char* kFinishMinutes = "FINISH_MINUTES";
  static constexpr const char* kFinishSeconds = "FINISH_SECONDS";

  const std::string& ChallengeInstanceId() const noexcept { return _challengeId; }
  void SetChallengeInstanceId(std::string id);
  // The term and parameters for a challenge this far from closing and from its end.
  static void Redraw(Platform::Localize& text, Platform::LocalizationParamsManager* parameters, SC::TimeSpan expiry,
                     SC::TimeSpan closing);

  Platform::Localize* Text() const { return GetComponent<Platform::Localize>(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Taken from the same object; a template may add them after this component.
  void FindTexts();

  Platform::Ref<Platform::Localize> _localize;
  Platform::Ref<Platform::LocalizationParamsManager> _localizationParamsManager;
  std::int32_t _nextUpdateSecond = 0;
  std::string _challengeId;
};

}  // namespace Quillarc::UI::Challenges
