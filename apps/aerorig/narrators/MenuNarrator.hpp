#pragma once
// The menus on the road: the matchmaking screen's status as it first shows, the hub the first
// time it is up and the player's avatar on it each time it changes, the one visit to the
// settings (the player tries French and goes back to English) and then to the friend link's
// sharing popup, and the track picked on the level-select screen. One line for each.

#include <functional>
#include <string>

#include "platform/engine/core/Ref.hpp"

namespace SKV::UI {
class LoadingScreen;
class MainMenuScreen;
}

namespace Aerorig {

class MenuNarrator final {
 public:
  // `visitsSettings`: this device's player opens the settings from the hub once.
  MenuNarrator(std::function<void(const std::string&)> say, bool visitsSettings)
      : m_say(std::move(say)), m_settings(visitsSettings ? Settings::Waiting : Settings::Done) {}

  // Once a frame on the device.
  void Frame();
  // The settings are open or about to be: the player stays in the hub.
  bool Busy() const noexcept { return m_settings != Settings::Waiting && m_settings != Settings::Done; }
  // On the level-select screen: presses the track's button once the screen lists it; true
  // once pressed (the offline race is set up then).
  bool PickTrack(const std::string& track);

 private:
  enum class Settings { Waiting, Opening, Open, OnAbout, Sharing, Done };

  void Loading();
  void Hub();
  void ProfileAvatar(const SKV::UI::MainMenuScreen& hub);
  void VisitSettings();

  std::function<void(const std::string&)> m_say;
  Settings m_settings;
  bool m_hubTold = false;
  int m_sharingLooks = 0;  // frames the sharing popup has shown whole
  std::string m_avatarShown;
  Platform::Ref<SKV::UI::LoadingScreen> m_loadingTold;
};

}  // namespace Aerorig
