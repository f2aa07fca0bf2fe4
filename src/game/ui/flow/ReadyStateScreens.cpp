/*
 * Loads two independent screens on entry, the lobby and the start light, and drives both from the
 * ready state's timers. The lobby goes first, during the countdown, while the light carries on to
 * zero and lingers past Exit. For this reason they have separate Refs and separate take-downs, and
 * either may be missing without stopping the other.
 */
#include "game/ui/flow/ReadyStateScreens.hpp"

#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/race/ReadyState.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/ui/flow/FlowSupport.hpp"
#include "game/ui/hud/RaceTrafficLightsScreen.hpp"
#include "game/ui/hud/RacingStartImage.hpp"
#include "game/ui/lobby/PregameLobbyScreen.hpp"
#include "platform/engine/core/Object.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/manager/UIManager.hpp"

namespace SKV::UI {

States::ReadyState* ReadyStateScreens::State() const {
  Managers::StateManager* states = GameManager::StateManager();
  return states ? &states->GameplayMainState().Ready() : nullptr;
}

void ReadyStateScreens::Enter(EnumValue) {
  m_countdownSeen = false;
  Managers::UIManager* ui = Flow::Interface();
  if (!ui) return;
  const unsigned entry = ++m_entries;
  // Must follow the increment above: it reads m_entries to mark its own load, and an older number
  // would make that load look stale.
  LoadTrafficLights();
  ui->AddUIElementToGroup(
      Managers::UIManager::Template(ui->UIElements().LobbyScreen), Managers::UIGroups::Screens,
      [this](UIElement* element) {
        auto* screen = dynamic_cast<PregameLobbyScreen*>(element);
        States::ReadyState* state = State();
        if (!screen || !state) {
          Flow::ClearScreen();
          return;
        }
        m_screen = screen;
        screen->Show();
        m_playHandle = screen->OnPlayPressed.Add([this] {
          if (States::ReadyState* ready = State()) ready->PlayGamePressed();
        });
        screen->FindControlObjects(state->WaitTimer(), state->CountdownRunning());
        // If the countdown was already running when the lobby arrived, FindControlObjects has been
        // told so, and Update must not play the start of the countdown again.
        m_countdownSeen = state->CountdownRunning();
      },
      [this, entry] { return entry == m_entries && Flow::IsInState(EGameplayState::Ready); });
}

void ReadyStateScreens::LoadTrafficLights() {
  m_lightsPutAway = false;
  if (RaceTrafficLightsScreen* lights = m_lights.Get()) {
    if (RacingStartImage* light = lights->racingStartImage.Get()) light->SetValues();
    return;
  }
  Managers::UIManager* ui = Flow::Interface();
  const std::string& name = ui ? ui->UIElements().TrafficLightsScreen : std::string();
  // A missing template only means no start light; the lobby is loaded regardless.
  if (!ui || name.empty() || !UITemplates::Find(name)) return;
  const unsigned entry = m_entries;
  ui->AddUIElementToGroup(
      Managers::UIManager::Template(name), Managers::UIGroups::Screens,
      [this](UIElement* element) {
        auto* lights = dynamic_cast<RaceTrafficLightsScreen*>(element);
        if (!lights) return;
        m_lights = lights;
        lights->Show();
        if (RacingStartImage* light = lights->racingStartImage.Get()) light->SetValues();
      },
      [this, entry] { return entry == m_entries && Flow::IsInState(EGameplayState::Ready); });
}

void ReadyStateScreens::UpdateTrafficLights(const States::ReadyState& state) {
  RaceTrafficLightsScreen* lights = m_lights.Get();
  RacingStartImage* light = lights ? lights->racingStartImage.Get() : nullptr;
  if (!light || !state.CountdownRunning() || m_lightsPutAway) return;
  if (state.CountdownTimer() >= 0.0f) light->UpdateImageFromTimer(state.CountdownTimer());
  // Rounding up keeps the light on through the last fraction: 0.2 gives 1 and stays, 0.0 gives 0
  // and puts it away. The flag stops later frames from updating it again.
  if (std::ceil(state.CountdownTimer()) <= 0.0f) {
    m_lightsPutAway = true;
    light->ShowTrafficLight(false);
  }
}

void ReadyStateScreens::Update() {
  // Comes before the lobby's early return, since the light still needs its seconds after the lobby
  // has been taken down.
  if (const States::ReadyState* ready = State()) UpdateTrafficLights(*ready);
  PregameLobbyScreen* screen = m_screen.Get();
  const States::ReadyState* state = State();
  if (!screen || !state) return;
  // True in the last quarter of the wait: with a countdown of 20, from 5 downwards.
  screen->UpdateLeaderboards(state->WaitTimer() <= state->WaitCountdown() / 4.0f);
  const auto* network = GameManager::Get<Managers::INetworkManager>();
  const bool privateSession = network && network->IsPrivateSession();
  // Rounded up, so 4.2 with no offset shows as 5. A private session gets no wait time here.
  if (!state->CountdownRunning() && !privateSession)
    screen->SetWaitTimer(static_cast<int>(std::ceil(state->WaitTimer() + state->CountdownDisplayOffset())));
  if (state->CountdownRunning() && !m_countdownSeen) {
    m_countdownSeen = true;
    screen->ShowUI(false);
    screen->FreePresentationSequence();
    screen->onCountdownStartedEvent.Invoke();
  }
  // True from exactly 3.0 downwards, as 3.01 still rounds up to 4. TakeDown empties m_screen, so
  // later frames return before reaching this line.
  if (state->CountdownRunning() && std::ceil(state->CountdownTimer()) <= 3.0f) TakeDown();
}

void ReadyStateScreens::Exit(EnumValue) {
  ++m_entries;
  TakeDown();
  if (RaceTrafficLightsScreen* lights = m_lights.Get()) {
    if (RacingStartImage* light = lights->racingStartImage.Get()) light->ShowTrafficLight(false);
    // Destruction is delayed by kLightsLinger, but the Ref is emptied at once, so a new visit
    // loads its own light and does not pick up the one about to vanish.
    Platform::Object::Destroy(&lights->gameObject(), kLightsLinger);
  }
  m_lights.Reset();
}

void ReadyStateScreens::TakeDown() {
  PregameLobbyScreen* screen = m_screen.Get();
  m_screen.Reset();
  if (!screen) return;
  // Removed while the screen still exists, because its handler captures this object.
  screen->OnPlayPressed.Remove(m_playHandle);
  screen->Hide();
  if (Managers::UIManager* ui = Flow::Interface()) ui->DestroyUIElementInGroup(screen, Managers::UIGroups::Screens);
}

}  // namespace SKV::UI
