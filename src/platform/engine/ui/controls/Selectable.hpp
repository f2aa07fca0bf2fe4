#pragma once
// Selectable: the base of the controls (buttons, toggles, sliders, scrollbars, drop-downs,
// input fields). It tracks the pointer over it and pressing it, and whether it is the event
// system's selected object, and shows its state through its transition:
//   ColorTint   the target graphic's canvas-renderer tint becomes the state's colour
//               times the colour multiplier (at once: headless fades take no time)
//   SpriteSwap  the target image's override sprite becomes the state's sprite
//   Animation   the state's trigger name is recorded (lastAnimationTrigger)
// State: Disabled when not interactable (itself or through a canvas group above it), else
// Pressed while pressed, Selected while selected, Highlighted while the pointer is over
// it, else Normal. Pressing an interactable control selects it.

#include <memory>
#include <string>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

class Graphic;
class Image;

struct ColorBlock {
  Color normalColor = Color::white;
  Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f};
  Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f};
  Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1.0f};
  Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  AERORIG_NESTED_ENUM(Transition, int, (None, 0), (ColorTint, 1), (SpriteSwap, 2), (Animation, 3));
  AERORIG_NESTED_ENUM(SelectionState, int, (Normal, 0), (Highlighted, 1), (Pressed, 2), (Selected, 3),
                      (Disabled, 4));

  bool interactable() const noexcept { return m_interactable; }
  void SetInteractable(bool value);
  // Interactable itself and through every canvas group above it.
  bool IsInteractable() const;

  Transition transition() const noexcept { return m_transition; }
  void SetTransition(Transition transition);
  const ColorBlock& colors() const noexcept { return m_colors; }
  void SetColors(const ColorBlock& colors);
  const SpriteState& spriteState() const noexcept { return m_spriteState; }
  void SetSpriteState(SpriteState state);
  const AnimationTriggers& animationTriggers() const noexcept { return m_triggers; }
  void SetAnimationTriggers(AnimationTriggers triggers) { m_triggers = std::move(triggers); }
  const std::string& lastAnimationTrigger() const noexcept { return m_lastTrigger; }

  // The graphic the transition acts on: the one set, else the first graphic on the object.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  Image* image() const;

  SelectionState currentSelectionState() const;
  bool IsPressed() const;
  bool IsHighlighted() const;
  // Makes this the event system's selected object.
  virtual void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  Selectable() = default;

  void OnEnable() override;
  void OnDisable() override;
  void OnCanvasGroupChanged() override { EvaluateAndTransitionToSelectionState(); }
  void OnTransformParentChanged(bool worldPositionStays) override { EvaluateAndTransitionToSelectionState(); }

  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransitionToSelectionState();

  bool isPointerInside() const noexcept { return m_pointerInside; }
  bool isPointerDown() const noexcept { return m_pointerDown; }
  bool hasSelection() const noexcept { return m_hasSelection; }

 private:
  bool m_interactable = true;
  Transition m_transition = Transition::ColorTint;
  ColorBlock m_colors;
  SpriteState m_spriteState;
  AnimationTriggers m_triggers;
  std::string m_lastTrigger;
  Ref<Graphic> m_targetGraphic;
  bool m_targetGraphicSet = false;
  bool m_pointerInside = false;
  bool m_pointerDown = false;
  bool m_hasSelection = false;
};

}  // namespace Platform::UI
