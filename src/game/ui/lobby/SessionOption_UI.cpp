/*
 * Writes one session's details into its list entry and hooks the caller's callback to the button;
 * unassigned widgets are skipped.
 */
#include "game/ui/lobby/SessionOption_UI.hpp"

#include <string>
#include <utility>

#include "game/ui/framework/RichTextEscape.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/realtime/runner/SessionInfo.hpp"

namespace SKV {

namespace {

// A missing key reads as 0, so a session without these properties shows as not started and with
// rank 0.
int Property(const Platform::Realtime::SessionInfo& session, const char* key) {
  const auto found = session.properties.find(key);
  return found == session.properties.end() ? 0 : found->second;
}

}  // namespace

void SessionOption_UI::SetValues(const Platform::Realtime::SessionInfo& session, std::function<void()> callback) {
  // Session names come from other players' devices.
  if (nameText) nameText->SetText(UI::EscapeRichText(session.name));
  if (playerCountText)
    playerCountText->SetText(std::to_string(session.playerCount) + "/" + std::to_string(session.maxPlayers));
  if (hasStarted) hasStarted->SetText(Property(session, "play") == 1 ? "Has Started" : "Has NOT Started");
  if (rank) rank->SetText(std::to_string(Property(session, "rank")));
  // An empty std::function throws when called, so it is never added to the button.
  if (button && callback) button->onClick().Add(std::move(callback));
  Platform::Console::Log("Running an update session");
}

}  // namespace SKV
