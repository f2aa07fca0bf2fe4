#pragma once
// The on-device log: each line logged through MobileDebug becomes a numbered line of its list.
// The first instance serves and survives scene loads; any later one removes itself.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform {
class Transform;
namespace UI {
class Text;
}
}  // namespace Platform

namespace SKV {

class MobileLog : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::Text> index;
  Platform::Ref<Platform::UI::Text> text;
  void Log(int i, const std::string& msg);
};

class MobileDebug : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::Transform> content;
  Platform::Template logLine;

  // The current device's log, or null.
  static MobileDebug* Instance() noexcept;
  // Nothing without an instance.
  static void Log(const std::string& msg);
  int Logs() const noexcept { return logs; }

 protected:
  void Awake() override;

 private:
  int logs = 0;
};

}  // namespace SKV
