/*
 * Stores hand-set sizes and hands them to the layout pass through the ILayoutElement getters.
 * Setters go through Set, which requests a rebuild when a value really changes; enabling,
 * disabling and reparenting request one too.
 */
#pragma once
// LayoutElement: sizes set by hand for an element, over what its graphics ask for
// (priority 1; -1 leaves a size to the others), or ignoreLayout to keep the element out of
// its group's layout.

#include "platform/engine/ui/layout/LayoutInterfaces.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Platform::UI {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return m_ignoreLayout; }
  void SetIgnoreLayout(bool value) { Set(m_ignoreLayout, value); }

  // Nothing to compute: the getters return stored fields, so both calculation steps stay empty.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return m_minWidth; }
  void SetMinWidth(float value) { Set(m_minWidth, value); }
  float minHeight() const override { return m_minHeight; }
  void SetMinHeight(float value) { Set(m_minHeight, value); }
  float preferredWidth() const override { return m_preferredWidth; }
  void SetPreferredWidth(float value) { Set(m_preferredWidth, value); }
  float preferredHeight() const override { return m_preferredHeight; }
  void SetPreferredHeight(float value) { Set(m_preferredHeight, value); }
  float flexibleWidth() const override { return m_flexibleWidth; }
  void SetFlexibleWidth(float value) { Set(m_flexibleWidth, value); }
  float flexibleHeight() const override { return m_flexibleHeight; }
  void SetFlexibleHeight(float value) { Set(m_flexibleHeight, value); }
  int layoutPriority() const override { return m_layoutPriority; }
  void SetLayoutPriority(int value) { Set(m_layoutPriority, value); }

 protected:
  // Switching the component on or off changes which sizes count for this object, so both
  // directions ask for a new layout.
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnTransformParentChanged(bool worldPositionStays) override { SetDirty(); }

 private:
  template <typename T>
  void Set(T& field, T value) {
    // Assigning the same value again costs no rebuild.
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetDirty();

  bool m_ignoreLayout = false;
  float m_minWidth = -1.0f;
  float m_minHeight = -1.0f;
  float m_preferredWidth = -1.0f;
  float m_preferredHeight = -1.0f;
  float m_flexibleWidth = -1.0f;
  float m_flexibleHeight = -1.0f;
  // One above the 0 that LayoutGroup reports, so on an object that has both, a size set here
  // overrides the group's computed one, while sizes left negative still come from the group.
  int m_layoutPriority = 1;
};

}  // namespace Platform::UI
