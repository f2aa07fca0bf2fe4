#pragma once
// The season pass on the road: the experience toast that slides in after each race, as the
// toast itself plays it (the experience, the multiplier, the bar's segments level by level),
// the hub's season pass card, and the season pass screen, which the player opens from the
// hub once back from racing: what its bound texts and track show, the reward the player taps
// (the first one to claim, else the next one still locked, for its preview) with its reward
// display, and the season summary.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/seasonpass/SeasonPassDataV2.hpp"

namespace Aerorig {

class SeasonPassNarrator final {
 public:
  explicit SeasonPassNarrator(std::function<void(const std::string&)> say) : m_say(std::move(say)) {}

  // Once a frame on the device, with its toast (none before the interface is up).
  void Frame(Platform::GameObject* toastObject);
  // Once a frame while the player is in the hub: the season pass card, when it changed.
  void Hub();
  // Once a frame in the hub on the first device: the hub's season pass card, placed on the
  // hub's first visit, and the profile button's breadcrumb, when they change.
  void HubCard();
  // Once a frame in the hub before the races, on the first device: the player looks at the
  // season pass once and closes it; true once that look is over (or there is no pass).
  bool FirstLook(double now);
  // Once a frame in the hub after the races; now in seconds of the road. After a first look
  // this is the screen opened again: it starts from what the player saw then and plays the
  // new experience in.
  void Screen(double now);
  // The screen was opened on the player's way elsewhere (the first-time flow's claim): the
  // next look starts from what the screen stored as seen then.
  void SeenElsewhere();
  // The season pass screen is open or about to be, or has just closed: the player does not
  // quit meanwhile.
  bool Busy() const { return ScreenOpen() || m_step == Step::Closing; }
  // The player is on the season pass screen or its reward display: nothing else opens.
  bool ScreenOpen() const {
    return m_step == Step::Opening || m_step == Step::Looking || m_step == Step::Introduction || m_step == Step::Claiming ||
           m_step == Step::Showing || m_step == Step::Celebrating;
  }

 private:
  enum class Step { Waiting, Opening, Looking, Introduction, Claiming, Showing, Celebrating, Closing, Done };
  void Close(const std::string& line);
  // The player taps the first reward the screen offers to claim, else the next one still
  // locked, for its preview; false when there is neither.
  bool TapReward();
  // The player reads the screen's two-page introduction, then taps a reward.
  void WatchIntroduction(double now);
  void WatchClaim(double now);
  void WatchDisplay(double now);
  void WatchCelebration(double now);

  // The bar's experience as the XP source shows it; none without a source.
  static std::optional<std::int64_t> BarXp(const Quillarc::Framework::Systems::SeasonPass::SeasonPassDataV2& pass);
  void OpenFromHub();
  void ToastAnimations(Platform::GameObject* toastObject);

  std::function<void(const std::string&)> m_say;
  std::int32_t m_toasts = 0;
  std::size_t m_toastAnimations = 0;
  std::ptrdiff_t m_levelUps = 0;
  // The first look before the races, and what the screen showed when it opened again.
  enum class Look { Waiting, Profile, Open, Done };
  bool m_profileSeen = false;
  Look m_look = Look::Waiting;
  double m_lookSince = 0.0;
  std::optional<std::int64_t> m_firstLookXp;
  std::optional<std::int64_t> m_reopenedAt;
  bool m_sawTriggers = false;
  std::string m_card;
  Step m_step = Step::Waiting;
  double m_since = 0.0;
  double m_now = 0.0;
  Platform::Ref<Platform::GameObject> m_entry;
  Platform::Ref<Platform::GameObject> m_hubCard;
  std::string m_hubCardLine;
  int m_breadcrumb = -1;
  // The slot the player tapped.
  std::string m_railId;
  std::int32_t m_level = 0;
  bool m_summaryShown = false;
  // The introduction's first title, once read.
  std::string m_introTitle;
  double m_lastPress = 0.0;
};

}  // namespace Aerorig
