/*
 * Drives one forced interstitial through Waiting, Playing and Done, one Frame call at a time. Both
 * waits have a limit, so Done is reached even if no ad loads or closes.
 */
#include "narrators/AdsNarrator.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/DebugMenu.hpp"

namespace Aerorig {

// The callbacks capture this, so they must be removed before the object goes.
AdsNarrator::~AdsNarrator() { Forget(); }

void AdsNarrator::Listen(Quillarc::AdPlacement& placement) {
  m_placement = &placement;
  m_shown = placement.OnPlacementShown.Add([this](const std::string& unit) { m_say("ads: the interstitial " + unit + " plays"); });
  m_failed = placement.OnPlacementShownFailed.Add([this](const std::string& unit) {
    // Failures outside the Playing step are ignored, so a late one adds no line.
    if (m_step != Step::Playing) return;
    m_say("ads: the interstitial " + unit + " did not play");
    m_step = Step::Done;
  });
  m_closed = placement.OnPlacementClosed.Add([this](const std::string&) {
    m_say("ads: the interstitial closes");
    m_step = Step::Done;
  });
}

void AdsNarrator::Forget() {
  if (auto* placement = m_placement.Get()) {
    placement->OnPlacementShown.Remove(m_shown);
    placement->OnPlacementShownFailed.Remove(m_failed);
    placement->OnPlacementClosed.Remove(m_closed);
  }
  m_placement = nullptr;
}

void AdsNarrator::Frame(double now) {
  if (m_step == Step::Done) return;
  // The negative start value marks a clock not yet running: a first call at 100 s gives up waiting
  // at 115 s.
  if (m_since < 0.0) m_since = now;
  if (m_step == Step::Playing) {
    if (now - m_since < kPlayWait) return;
    m_say("ads: the interstitial never closed");
    m_step = Step::Done;
    // Stops listening, so that a late close prints nothing after the ad was given up.
    Forget();
    return;
  }
  const auto* menu = Platform::Object::FindFirstObjectOfType<Quillarc::DebugMenu>();
  Platform::GameObject* entry = menu ? menu->_forceInterstitialButton.Get() : nullptr;
  auto* placement = entry ? entry->GetComponent<Quillarc::AdPlacement>() : nullptr;
  auto* button = entry ? entry->GetComponent<Platform::UI::Button>() : nullptr;
  if (placement && button && placement->IsAdReady()) {
    // Listening, the step and the clock are all set before the press, because an event raised
    // during Press would otherwise be missed, or its Done overwritten by Playing.
    Listen(*placement);
    m_say("-- a tester forces an interstitial from the developer menu");
    m_step = Step::Playing;
    m_since = now;
    button->Press();
    return;
  }
  if (now - m_since < kReadyWait) return;
  m_say("ads: no interstitial is ready to show");
  m_step = Step::Done;
}

}  // namespace Aerorig
