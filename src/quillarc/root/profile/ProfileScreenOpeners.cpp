/*
 * Turns a button press into a screen request on ScreenManager, building the parameter object that
 * goes with it; without a ScreenManager the press does nothing.
 */
#include "quillarc/root/profile/ProfileScreenOpeners.hpp"

#include <memory>

#include "quillarc/auth/IProfilesDataSource.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/profile/ProfileScreenParams.hpp"

namespace Quillarc {

void ShowAvatarSelectScreen::ShowAvatarSelect() {
  if (ScreenManager* screens = ScreenManager::Instance())
    screens->PushScreen(ScreenType::ProfileEditScreen, std::make_shared<EditProfileScreenParam>(true), nullptr, "push");
}

void TrophyInspectionEntryPoint::EnterTrophyInspectScreen() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  Framework::Systems::Authentication::IProfilesDataSource* profiles = root ? root->ProfilesDataSource() : nullptr;
  // The index is checked against the count at press time: with 3 trophies, 0 to 2 pass, while 3
  // and the unset -1 do nothing.
  if (!profiles || TrophyIndex < 0 || TrophyIndex >= profiles->TrophyCount()) return;
  auto param = std::make_shared<TrophyScreenParam>();
  param->TrophyData = profiles->Trophy(TrophyIndex);
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ChangeScreen(ScreenType::TrophyInspectScreen, std::move(param));
}

}  // namespace Quillarc
