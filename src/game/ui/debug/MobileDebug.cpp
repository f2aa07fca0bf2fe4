/*
 * Keeps one log object per engine and turns each message into a new line under its content. Awake
 * claims the engine's slot and the static Log reads it back through Instance, so messages sent
 * before that are dropped.
 */
#include "game/ui/debug/MobileDebug.hpp"

#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV {

namespace {
// Each device keeps its own log.
const Platform::EngineLocal<Platform::Ref<MobileDebug>> s_instance;
}  // namespace

MobileDebug* MobileDebug::Instance() noexcept {
  const Platform::Ref<MobileDebug>* first = s_instance.Find();
  return first ? first->Get() : nullptr;
}

void MobileLog::Log(int i, const std::string& msg) {
  if (index) index->SetText(std::to_string(i));
  if (text) text->SetText(msg);
}

void MobileDebug::Awake() {
  if (Instance() && Instance() != this) {
    Platform::Object::Destroy(&gameObject());
    return;
  }
  s_instance.Get() = this;
  Platform::Object::DontDestroyOnLoad(&gameObject());
}

void MobileDebug::Log(const std::string& msg) {
  MobileDebug* debug = Instance();
  if (!debug || !debug->logLine) return;
  Platform::GameObject* line = Platform::Object::Instantiate(debug->logLine, debug->content.Get(), false);
  // Counted before the line is filled: numbering starts at 1, and a line without a MobileLog still
  // uses up its number.
  ++debug->logs;
  if (MobileLog* entry = line ? line->GetComponent<MobileLog>() : nullptr) entry->Log(debug->logs, msg);
}

}  // namespace SKV
