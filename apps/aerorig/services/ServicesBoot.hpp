#pragma once
// The services layer's part of the boot scene as the program builds it: the overlay screen
// stack with its info popup and busy indicator, and the boot splash with its logo; and a
// narrator that prints what a player would see of them as it happens.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <memory>

#include "platform/engine/core/Ref.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/widgets/AudioCueManager.hpp"
#include "quillarc/root/splash/SplashScreen.hpp"

namespace Aerorig {

// Held by reference that notices destruction: the splash goes with the boot scene.
struct ServicesBoot {
  Platform::Ref<Quillarc::ScreenManager> screens;
  Platform::Ref<Quillarc::SplashScreen> splash;
  Platform::Ref<Quillarc::AudioCueManager> cues;  // on the services root
};

// Opens the privacy policy page on the overlay, and goes back from the page on top.
void OpenPrivacyPolicy();
void GoBackFromPage(const ServicesBoot& boot);

// Builds both in the active scene (the overlay survives scene loads, the splash does not).
ServicesBoot BuildServicesBoot();

// Call once per frame: prints the splash's steps, the overlay screens that open and close,
// the signed-in player's meta-game systems as they start and stop, and each press sound the
// screens' cue table plays, as it plays.
class ServicesNarrator {
 public:
  explicit ServicesNarrator(std::function<void(const std::string&)> say) : m_say(std::move(say)) {}
  ~ServicesNarrator() { *m_alive = false; }
  void Frame(const ServicesBoot& boot);

 private:
  std::function<void(const std::string&)> m_say;
  int m_signIn = 0;
  int m_versionCheck = 0;
  bool m_logoEnded = false;
  bool m_splashGone = false;
  bool m_pageShows = false;
  bool m_metaGame = false;
  std::string m_top;
  std::map<std::string, std::int64_t> m_wallet;  // as last told
  bool m_hearsCues = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // the cue handler outlives it
};

}  // namespace Aerorig
