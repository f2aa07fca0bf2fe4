/*
 * Fills the trophy screen from the TrophyData in its parameter and closes it again. Begin runs for
 * a showing, tolerates editor references that are not set, and hides or blanks the parts the
 * trophy has nothing for. HideTrophyScreen pops the screen, and _hidingScreen, shared by the two,
 * keeps a second call from popping again until Begin clears it.
 */
#include "quillarc/accounts/profile/TrophyInspectScreen.hpp"

#include "quillarc/accounts/datasources/ProfilesDataSource.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/profile/ProfileScreenParams.hpp"

namespace Quillarc {

namespace {

void SetLabel(const Platform::Ref<Platform::UI::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void TrophyInspectScreen::Begin(ScreenType, const Param& data) {
  _hidingScreen = false;
  // Data that is null or of another parameter type gives a null param here, which is then treated
  // like a missing trophy.
  auto* param = dynamic_cast<const TrophyScreenParam*>(data.get());
  const auto* trophy = param ? param->TrophyData.get() : nullptr;
  if (!trophy) {
    // The labels are blanked as well as the picture hidden, since they could still hold the texts
    // of a trophy shown earlier.
    if (_trophyWebImage) _trophyWebImage->gameObject().SetActive(false);
    for (const auto* label : {&_trophyTitleLabel, &_trophyAquiredLabel, &_trophyDescriptionLabel, &_trophyInfoLabel})
      SetLabel(*label, std::string());
    if (_activeUICallback) _activeUICallback->SetInactive();
    return;
  }
  const std::string& url = trophy->IconURL.GetTypedValue();
  if (url.empty()) {
    if (_trophyWebImage) _trophyWebImage->gameObject().SetActive(false);
    Framework::Log::Debug(this, "[Begin] Trophy URL was null for trophy '" + trophy->ID.GetTypedValue() + "'");
  } else if (_trophyWebImage) {
    // An earlier trophy without a picture may have switched the object off, so it is switched on
    // again before the new address is set.
    _trophyWebImage->gameObject().SetActive(true);
    _trophyWebImage->SetURL(url);
  }
  SetLabel(_trophyTitleLabel, trophy->FullName.GetTypedValue());
  SetLabel(_trophyDescriptionLabel, trophy->Description.GetTypedValue());
  SetLabel(_trophyAquiredLabel, trophy->DateEarnedString.GetTypedValue());
  const std::string& extra = trophy->ExtraInfo.GetTypedValue();
  if (_trophyInfoLabel) {
    // The label and the dividing line follow the same test, so a trophy without extra information
    // shows neither.
    _trophyInfoLabel->gameObject().SetActive(!extra.empty());
    if (!extra.empty()) _trophyInfoLabel->SetText(extra);
  }
  if (_dividingLine) _dividingLine->SetActive(!extra.empty());
  if (_closeButtonRect) _closeButtonRect->transform().SetLocalScale(Platform::Vector3::one);
}

void TrophyInspectScreen::HideTrophyScreen() {
  if (_hidingScreen) return;
  ScreenManager* screens = ScreenManager::Instance();
  // The pop takes no screen type, so it must not run while another screen is the active one. The
  // flag is set only after this check, which leaves a refused call free to be repeated later.
  if (!screens || !screens->IsScreenActive(ScreenType::TrophyInspectScreen)) return;
  _hidingScreen = true;
  // Without revealing the screen under it again.
  screens->PopScreen(false);
}

}  // namespace Quillarc
