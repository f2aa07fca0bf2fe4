#include "quillarc/accounts/screens/ManageAccountScreen.hpp"

#include "platform/engine/core/Application.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

void ManageAccountScreen::Start() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (_serverEnvironmentsText && root)
    _serverEnvironmentsText->SetText("F:" + Platform::EnumName(root->FirebaseEnvironment()) +
                                     "  N:" + Platform::EnumName(root->NakamaEnvironment()) +
                                     "  S:" + Platform::EnumName(root->SatoriEnvironment()));
  if (_versionNumberText)
    _versionNumberText->SetText(Platform::Application::version() + " (" + QuillarcSdk::GetVersionNumber() + ")");
}

}  // namespace Quillarc
