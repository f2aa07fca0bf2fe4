#pragma once
// Creates a private race in a chosen region and track, or joins one by its session code. The
// hub sets the two callbacks each time it opens the popup; hiding clears them.

#include <cstdint>
#include <string>
#include <vector>

#include "game/ui/popups/UIPopupBase.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/Dropdown.hpp"
#include "platform/engine/ui/controls/InputField.hpp"

namespace SKV::Managers {
class NetworkManager;
}

namespace SKV::UI {

class CreatePrivateMatchPopup : public UIPopupBase {
 public:
  // A private session code is four letters A to Z; the join button waits for one (typed in
  // either case, it is sent upper-cased).
  static constexpr std::size_t kCodeLength = 4;
  static bool IsPrivateSessionCode(const std::string& text);

  // --- editor settings ---
  Platform::Ref<Platform::UI::Button> _joinPrivateGameBtn;
  Platform::Ref<Platform::UI::Button> _createPrivateGameBtn;
  Platform::Ref<Platform::UI::Button> _closePrivateGameBtn;
  Platform::Ref<Platform::UI::InputField> _lobbyCodeInputField;
  Platform::Ref<Platform::UI::Dropdown> _regionsDropdown;
  Platform::Ref<Platform::UI::Dropdown> _tracksDropdown;

  Platform::Event<> OnRacePressed;
  Platform::Event<> OnJoinPressed;

  void Load() override;
  void Sync() override;
  void Hide(Completed completed = {}) override;
  void Free() override;

  void UpdateRegionsDropdown();
  void UpdateTracksDropdown();
  void CreatePrivateGame();
  void JoinPrivateGame();

 protected:
  void Update() override;

 private:
  void ApplyChosenRegion();

  Managers::NetworkManager* _networkManager = nullptr;
  Platform::EventHandle m_languageChanged;
  std::vector<std::int32_t> m_trackLevels;  // the level id of each row of the track list
};

}  // namespace SKV::UI
