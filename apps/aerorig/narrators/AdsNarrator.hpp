#pragma once
// The developer menu's forced interstitial on the road: once the ads system can show the
// interstitial unit the mediation keeps loaded, a tester presses the menu's entry, and the
// player sees the ad play and close (or why it did not).

#include <functional>
#include <string>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/root/widgets/AdPlacement.hpp"

namespace Aerorig {

class AdsNarrator final {
 public:
  using Say = std::function<void(const std::string&)>;
  // Past these, the road goes on without the ad.
  static constexpr double kReadyWait = 15.0;
  static constexpr double kPlayWait = 30.0;

  explicit AdsNarrator(Say say) : m_say(std::move(say)) {}
  ~AdsNarrator();

  // Inside the device, each frame while it is at the hub, until Finished.
  void Frame(double now);
  bool Finished() const noexcept { return m_step == Step::Done; }

 private:
  enum class Step { Waiting, Playing, Done };
  void Listen(Quillarc::AdPlacement& placement);
  void Forget();

  Say m_say;
  Step m_step = Step::Waiting;
  double m_since = -1.0;
  Platform::Ref<Quillarc::AdPlacement> m_placement;
  Platform::EventHandle m_shown, m_failed, m_closed;
};

}  // namespace Aerorig
