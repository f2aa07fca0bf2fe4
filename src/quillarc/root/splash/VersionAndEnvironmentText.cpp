/*
 * Fills two optional labels once, at start; a label left unset is skipped.
 */
#include "quillarc/root/splash/VersionAndEnvironmentText.hpp"

#include "platform/engine/core/Application.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

void VersionAndEnvironmentText::Start() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  // The environments are read from the SDK instance, so without one this label keeps its text; the
  // version line below needs no instance.
  if (_serverEnvironmentsText && root)
    _serverEnvironmentsText->SetText(Framework::FormatComposite("F:{0}  N:{1}  S:{2}", root->FirebaseEnvironment(),
                                                                root->NakamaEnvironment(), root->SatoriEnvironment()));
  if (_versionNumberText)
    _versionNumberText->SetText(Platform::Application::version() + " [" + QuillarcSdk::GetVersionNumber() + "]");
}

}  // namespace Quillarc
