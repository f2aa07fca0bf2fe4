/*
 * Builds a column of buttons from a table of label, condition and action, and keeps it in step
 * with the bootstrap. Awake creates every button once; Refresh then runs each frame, switches
 * buttons on or off by their condition and restacks the visible ones. The queries read the
 * objects' active flags, so they answer as of the last refresh. A new start needs only a new entry
 * in the table.
 */
#include "game/net/BootstrapStartInterface.hpp"

#include <utility>

#include "game/net/CustomFusionBootstrap.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV {

namespace {

// Height plus gap gives a step of 56 from one row to the next.
constexpr float kButtonWidth = 320.0f;
constexpr float kButtonHeight = 48.0f;
constexpr float kButtonGap = 8.0f;

using Bootstrap = CustomFusionBootstrap;

bool Idle(const Bootstrap& b) { return b.IsShutdown(); }
bool IdleSeveral(const Bootstrap& b) { return b.IsShutdownAndMultiPeer(); }

}  // namespace

void BootstrapStartInterface::Awake() {
  m_bootstrap = GetComponent<CustomFusionBootstrap>();
  // The order here is the order on screen and in OfferedLabels. The labels are also the keys
  // OfferedButton searches by, so they must stay distinct.
  m_entries = {
      {"Start Single Player", Idle, [](Bootstrap& b) { b.StartSinglePlayer(); }},
      {"Start Shared Client", Idle, [](Bootstrap& b) { b.StartSharedClient(); }},
      {"Start Server", Idle, [](Bootstrap& b) { b.StartServer(); }},
      {"Start Host", Idle, [](Bootstrap& b) { b.StartHost(); }},
      {"Start Client", Idle, [](Bootstrap& b) { b.StartClient(); }},
      {"Start Auto Host Or Client", Idle, [](Bootstrap& b) { b.StartAutoClient(); }},
      {"Start Server Plus Clients", IdleSeveral, [](Bootstrap& b) { b.StartServerPlusClients(); }},
      {"Start Host Plus Clients", IdleSeveral, [](Bootstrap& b) { b.StartHostPlusClients(); }},
      {"Start Multiple Shared Clients", IdleSeveral,
       [](Bootstrap& b) { b.StartMultipleSharedClients(b.AutoClients); }},
      {"Add Client", [](const Bootstrap& b) { return b.CanAddClients(); }, [](Bootstrap& b) { b.AddClient(); }},
      {"Add Shared Client", [](const Bootstrap& b) { return b.CanAddSharedClients(); },
       [](Bootstrap& b) { b.AddSharedClient(); }},
      {"Shutdown", [](const Bootstrap& b) { return !b.IsShutdown(); }, [](Bootstrap& b) { b.ShutdownAll(); }},
  };

  // Its own canvas above everything, so no scene's interface covers it.
  Platform::GameObject& canvas = Platform::GameObject::Create("Bootstrap Start Interface", transform());
  canvas.AddComponent<Platform::UI::Canvas>().SetSortingOrder(1000);
  m_canvas = &canvas;
  // Taken by reference, as the loop stores each button and its object back into the entry.
  for (Entry& entry : m_entries) {
    Platform::GameObject& object = Platform::GameObject::Create(entry.label, canvas.transform());
    Platform::UI::RectTransform& rect = Platform::UI::RectTransform::Of(object);
    rect.SetSizeDelta({kButtonWidth, kButtonHeight});
    object.AddComponent<Platform::UI::Image>();
    entry.button = &object.AddComponent<Platform::UI::Button>();
    Platform::GameObject& label = Platform::GameObject::Create("Label", object.transform());
    auto& text = label.AddComponent<Platform::UI::Text>();
    text.SetText(entry.label);
    // The label lies over the button and would otherwise catch the pointer in its place.
    text.SetRaycastTarget(false);
    // The handler holds its own reference and its own copy of the action, not the entry or this
    // component, so a click after either is gone reaches no dead memory. With the bootstrap gone
    // it does nothing.
    Platform::Ref<CustomFusionBootstrap> bootstrap = m_bootstrap;
    auto press = entry.press;
    entry.button->onClick().Add([bootstrap, press] {
      if (CustomFusionBootstrap* b = bootstrap.Get()) press(*b);
    });
    entry.object = &object;
  }
  // Without this, every button would be active at the same spot until the first Update.
  Refresh();
}

void BootstrapStartInterface::Update() { Refresh(); }

// The canvas is a separate child object. The bootstrap can destroy this component alone, and the
// canvas would then stay on screen.
void BootstrapStartInterface::OnDestroy() {
  if (Platform::GameObject* canvas = m_canvas.Get()) Platform::Object::Destroy(canvas);
}

void BootstrapStartInterface::Refresh() {
  const CustomFusionBootstrap* bootstrap = m_bootstrap.Get();
  Platform::GameObject* canvas = m_canvas.Get();
  if (!canvas) return;
  // False without a bootstrap, so past the return below the pointer is known to be set and can be
  // dereferenced for the conditions.
  const bool shown = bootstrap && bootstrap->ShouldShowGUI();
  // The flag is compared first, so SetActive is called only on a real change and not every frame.
  if (canvas->activeSelf() != shown) canvas->SetActive(shown);
  if (!shown) return;
  // The offered buttons stack from the top without gaps.
  int row = 0;
  for (Entry& entry : m_entries) {
    Platform::GameObject* object = entry.object.Get();
    if (!object) continue;
    const bool offered = entry.offered(*bootstrap);
    if (object->activeSelf() != offered) object->SetActive(offered);
    if (!offered) continue;
    // The first three offered buttons land at y = 0, -56 and -112. Entries that are not offered do
    // not advance the row.
    Platform::UI::RectTransform::Of(*object).SetAnchoredPosition(
        {0.0f, -static_cast<float>(row) * (kButtonHeight + kButtonGap)});
    ++row;
  }
}

bool BootstrapStartInterface::IsShown() const {
  const Platform::GameObject* canvas = m_canvas.Get();
  return canvas && canvas->activeSelf();
}

Platform::UI::Button* BootstrapStartInterface::OfferedButton(std::string_view label) const {
  // Needed because a hidden canvas leaves the buttons' own flags as they were; without it, they
  // would still count as offered.
  if (!IsShown()) return nullptr;
  for (const Entry& entry : m_entries) {
    const Platform::GameObject* object = entry.object.Get();
    if (entry.label == label && object && object->activeSelf()) return entry.button;
  }
  return nullptr;
}

std::vector<std::string> BootstrapStartInterface::OfferedLabels() const {
  std::vector<std::string> labels;
  if (!IsShown()) return labels;
  // The table's order is also the order of the rows, so the result reads top to bottom.
  for (const Entry& entry : m_entries)
    if (const Platform::GameObject* object = entry.object.Get(); object && object->activeSelf())
      labels.push_back(entry.label);
  return labels;
}

}  // namespace SKV
