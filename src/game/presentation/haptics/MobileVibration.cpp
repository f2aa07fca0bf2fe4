/*
 * Plays haptic pulses and thins out those of the race. Both kinds record lastCallTime, so an
 * interface pulse also holds back race pulses for half a second, but interface pulses are not held
 * back themselves.
 */
#include "game/presentation/haptics/MobileVibration.hpp"

#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Flags = Managers::SettingsManager::ESettingFlags;

namespace {
// Without a settings manager every vibration counts as switched off.
bool SettingOn(Flags flag) {
  const auto* settings = GameManager::Get<Managers::SettingsManager>();
  return settings && settings->QuerySettingByFlag(flag);
}

bool InRace() {
  const auto* states = GameManager::Get<Managers::StateManager>();
  const auto state = states ? states->GetCurrentState().As<EGameplayState>() : std::nullopt;
  return state && (*state == EGameplayState::Play || *state == EGameplayState::TutorialPlay);
}
}  // namespace

void MobileVibration::UIFeedback() {
  if (!SettingOn(Flags::VibrationUserInterfaceEnabled)) return;
  Platform::Haptics::Play(Platform::HapticImpulse::Medium);
  lastCallTime = Platform::Time::time();
}

void MobileVibration::RaceFeedback(Platform::HapticImpulse impulse) {
  if (!InRace() || !SettingOn(Flags::VibrationGameplayEnabled)) return;
  const float now = Platform::Time::time();
  // An early pulse is dropped, not postponed, and leaves the time unchanged: after a pulse at 10.0
  // s, one at 10.3 s is lost and one at 10.5 s plays.
  if (now - lastCallTime < timeDelay) return;
  Platform::Haptics::Play(impulse);
  lastCallTime = now;
}

}  // namespace SKV
