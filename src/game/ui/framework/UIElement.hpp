#pragma once
// The base of every screen, popup, notice and widget of the game's own interface. Every owner
// drives it in one order: Load once after the object is made, Sync after new data went in,
// Show and Hide any number of times, Free once just before the object is destroyed.
//
// A subclass that replaces Show or Hide takes over setting IsVisible and calling the
// completion once its showing or hiding is over.

#include <functional>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace SKV::UI {

class UIElement : public Platform::UI::UIBehaviour {
 public:
  using Completed = std::function<void()>;

  bool IsVisible() const noexcept { return m_isVisible; }
  Platform::Event<>& OnOpened() noexcept { return m_onOpened; }
  Platform::Event<>& OnClosed() noexcept { return m_onClosed; }

  virtual void Load() {}
  // Marks the element shown, raises OnOpened, then calls `completed`.
  virtual void Show(Completed completed = {});
  virtual void Hide(Completed completed = {});
  virtual void Sync() {}
  // Drops every subscriber of OnOpened and OnClosed.
  virtual void Free();

 protected:
  UIElement() = default;
  void SetIsVisible(bool visible) noexcept { m_isVisible = visible; }

 private:
  bool m_isVisible = false;
  Platform::Event<> m_onOpened;
  Platform::Event<> m_onClosed;
};

}  // namespace SKV::UI
