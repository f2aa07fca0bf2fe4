#include "game/ui/debug/MobileDebug.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV {

Platform::Ref<MobileDebug> MobileDebug::s_instance;

void MobileLog::Log(int i, const std::string& msg) {
  if (index) index->SetText(std::to_string(i));
  if (text) text->SetText(msg);
}

void MobileDebug::Awake() {
  if (s_instance && s_instance.Get() != this) {
    Platform::Object::Destroy(&gameObject());
    return;
  }
  s_instance = this;
  Platform::Object::DontDestroyOnLoad(&gameObject());
}

void MobileDebug::Log(const std::string& msg) {
  MobileDebug* debug = s_instance.Get();
  if (!debug || !debug->logLine) return;
  Platform::GameObject* line = Platform::Object::Instantiate(debug->logLine, debug->content.Get(), false);
  ++debug->logs;
  if (MobileLog* entry = line ? line->GetComponent<MobileLog>() : nullptr) entry->Log(debug->logs, msg);
}

}  // namespace SKV
