/*
 * Awake claims the per-device instance slot and keeps the object across scene loads; Update copies
 * unscaled time into global shader values, and OnDestroy gives the slot back. The same values stay
 * readable through the accessors.
 */
#include "kit/uikit/effects/UITimeManager.hpp"

#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/core/Time.hpp"

namespace Tessarine::UIKit {

namespace {
Platform::EngineLocal<Platform::Ref<UITimeManager>> s_instance;
}

UITimeManager* UITimeManager::Instance() {
  const Platform::Ref<UITimeManager>* instance = s_instance.Find();
  return instance ? instance->Get() : nullptr;
}

void UITimeManager::Awake() {
  Platform::Ref<UITimeManager>& instance = s_instance.Get();
  // The first manager keeps the slot. A later one destroys its whole game object, along with
  // anything else on it, and returns before it could claim the slot.
  if (instance && instance.Get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(this);
}

void UITimeManager::Update() {
  static const int timeId = Platform::Shader::PropertyToID(kUnscaledTime);
  static const int deltaId = Platform::Shader::PropertyToID(kUnscaledDeltaTime);
  _currentTime = Platform::Time::unscaledTime();
  _deltaTime = Platform::Time::unscaledDeltaTime();
  Platform::Shader::SetGlobalFloat(timeId, _currentTime);
  Platform::Shader::SetGlobalFloat(deltaId, _deltaTime);
}

void UITimeManager::OnDestroy() {
  // A duplicate is destroyed too, so the slot is cleared only by its holder; otherwise the
  // duplicate's end would make Instance return null while the first still lives.
  if (Platform::Ref<UITimeManager>* instance = s_instance.Find(); instance && instance->Get() == this)
    instance->Reset();
}

}  // namespace Tessarine::UIKit
