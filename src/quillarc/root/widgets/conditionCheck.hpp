/*
 * Both setters go through one routine that sets every object on each call, so a new state replaces
 * the old one without a reset in between.
 */
#pragma once
// A three-state check mark: right, wrong, or an error.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Quillarc {

class conditionCheck : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::GameObject> wrong, well, errorRed;  // editor-set

  void setCondition(bool condition) { Show(!condition, condition, false); }
  void setError() { Show(false, false, true); }

 private:
  void Show(bool showWrong, bool showWell, bool showError) {
    // An unset reference is passed over, so its state simply shows nothing.
    if (wrong) wrong->SetActive(showWrong);
    if (well) well->SetActive(showWell);
    if (errorRed) errorRed->SetActive(showError);
  }
};

}  // namespace Quillarc
