#include "game/ui/results/SeasonPassToastUI.hpp"

#include <memory>

#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::UI {

namespace {

struct Shared {
  // Held by pointer: an event cannot be moved, and the engine's values are made in place.
  std::unique_ptr<Platform::Event<>> pressed = std::make_unique<Platform::Event<>>();
  Platform::Ref<Platform::UI::RectTransform> anchor;
};

Platform::EngineLocal<Shared> s_shared;

}  // namespace

Platform::Event<>& SeasonPassToastUI::OnSeasonPassButtonPressed() { return *s_shared.Get().pressed; }
Platform::UI::RectTransform* SeasonPassToastUI::Anchor() { return s_shared.Get().anchor.Get(); }
void SeasonPassToastUI::SetAnchor(Platform::UI::RectTransform* anchor) { s_shared.Get().anchor = anchor; }

}  // namespace SKV::UI
