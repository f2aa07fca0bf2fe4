#pragma once
// The base of every overlay screen of the services layer. The overlay screen stack
// (ScreenManager) creates screens from their templates, and calls Begin when a screen
// becomes the top screen and End when it stops being it, whether another opened above it or
// it closed. A screen animates in and out on unscaled time, so it plays while the game's time
// stands still.

#include <memory>
#include <string_view>

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/root/ScreenType.hpp"

namespace Quillarc {

struct SDKScreenConfiguration;

class SDKScreen : public Platform::Behaviour {
 public:
  // Every screen that takes a parameter defines its own, derived from this marker.
  class SDKScreenParam {
   public:
    virtual ~SDKScreenParam() = default;
  };
  using Param = std::shared_ptr<SDKScreenParam>;

  ScreenType Type() const noexcept { return m_type; }
  // The parameter the screen was opened with; it is given to Begin again when the screen
  // becomes the top screen after the one above it closes.
  const Param& CurrentParam() const noexcept { return _param; }

  // The screen became the top screen; prevScreenType was on top before (or just closed).
  virtual void Begin(ScreenType prevScreenType, const Param& data) {}
  virtual void UpdateScreen() {}
  // The screen stops being the top screen; nextScreenType will be on top.
  virtual void End(ScreenType nextScreenType) {}

  // While End runs: whether the screen is leaving the overlay rather than being covered.
  bool IsClosing() const noexcept { return m_closing; }

  static constexpr std::string_view AnimatorParamAppear = "Appear";
  static constexpr std::string_view AnimatorParamDisappear = "Disappear";

  // Fires "Appear" on the screen's animation controller, found on its object the first time.
  void AnimateIn();
  // Fires "Disappear" when the screen has a controller.
  void AnimateOut();
  // Seconds the overlay waits before it closes the screen: 0 without an animation controller,
  // else the controller's speed times the configuration's disappear time.
  float CalculateAnimateOutTime(const SDKScreenConfiguration& screenConfiguration) const;
  Platform::Animator* ScreenAnimator() const { return _screenAnimator.Get(); }

  // Runs the when-enabled handling of every behaviour on the screen's object again (the
  // engine's message), the screen's own and its helpers' alike.
  void RunEnableAgain();

 protected:
  // These act on the top screen, which is normally, but not necessarily, this one.
  void HideScreen();
  void PopScreen();
  void PushScreen(ScreenType nextScreenType, Param data);
  void ChangeScreen(ScreenType nextScreenType, Param data);
  void ShowSpinningWheel(bool show);

 private:
  friend class ScreenManager;

  ScreenType m_type = ScreenType::None;
  Platform::Ref<Platform::Animator> _screenAnimator;
  Param _param;
  bool m_closing = false;
};

}  // namespace Quillarc
