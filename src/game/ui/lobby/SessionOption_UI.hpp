#pragma once
// One entry of a list of joinable sessions: its name, how full it is, whether its race has
// started and its rank; pressing it runs the list's callback.

#include <functional>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::Realtime {
struct SessionInfo;
}
namespace Platform::UI {
class Button;
class Text;
}  // namespace Platform::UI

namespace SKV {

class SessionOption_UI : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Button> button;
  Platform::Ref<Platform::UI::Text> nameText;
  Platform::Ref<Platform::UI::Text> playerCountText;
  Platform::Ref<Platform::UI::Text> hasStarted;
  Platform::Ref<Platform::UI::Text> rank;

  void SetValues(const Platform::Realtime::SessionInfo& session, std::function<void()> callback);
};

}  // namespace SKV
