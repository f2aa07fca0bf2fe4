#pragma once
// PaginationControlsHandler: the page dots and the previous and next buttons of a carousel.
// It makes the dots match the slide count (creating missing ones from a template), keeps
// exactly the current slide's dot on, and fades the previous button out on the first slide and
// the next button out on the last (0.25 s, on unscaled time). A fade that starts while another
// runs on the same button replaces it.

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform::UI {
class Button;
class CanvasGroup;
class Toggle;
class ToggleGroup;
}  // namespace Platform::UI

namespace Pagination {

class PaginationControlsHandler : public Platform::Behaviour {
 public:
  static constexpr float kButtonFadeSeconds = 0.25f;

  // --- editor settings ---
  Platform::Ref<Platform::UI::Button> _nextButton;
  Platform::Ref<Platform::UI::Button> _prevButton;
  Platform::Template _paginationItemPrefab;  // one dot: an object with a toggle
  // Holds the dots as children and keeps them mutually exclusive.
  Platform::Ref<Platform::UI::ToggleGroup> _paginationItemContainer;
  bool _isInteractable = false;          // the dots can be tapped
  bool _selfInitialiseOnStart = false;   // count the existing dots when it starts
  Platform::Event<bool> _onToggleChangeEvents;  // a dot's new value, whenever one changes

  const Platform::Template& PaginationItemPrefab() const noexcept { return _paginationItemPrefab; }

  // Makes the dots match the slide count and selects slide 0.
  void Initialise(int slideCount);
  void OnSlideChanged(int currentIndex);
  void SetupPaginationToggles();
  void SetPrevButtonVisibility(bool show);
  void SetNextButtonVisibility(bool show);
  // The name of a created dot: its 1-based position.
  static std::string GetPaginationItemLabel(int index, int existingItemCount);

  int totalSlideCount() const noexcept { return _totalSlideCount; }
  const std::vector<Platform::Ref<Platform::UI::Toggle>>& toggles() const noexcept { return _toggles; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void TakeCanvasGroups();
  static void SetButtonVisibility(bool show, Platform::UI::Button* button, Platform::UI::CanvasGroup* group);

  Platform::Ref<Platform::UI::CanvasGroup> _nextButtonCanvasGroup;
  Platform::Ref<Platform::UI::CanvasGroup> _prevButtonCanvasGroup;
  int _totalSlideCount = 0;
  std::vector<Platform::Ref<Platform::UI::Toggle>> _toggles;
};

}  // namespace Pagination
