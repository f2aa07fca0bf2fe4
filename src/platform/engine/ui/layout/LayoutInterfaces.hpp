#pragma once
// The layout system's contracts. A layout pass over a root (LayoutRebuilder) first asks
// every layout element for its sizes bottom-up and then lets every layout controller place
// things top-down, the horizontal axis completely before the vertical one, so that heights
// can depend on widths (wrapped text).

namespace Platform::UI {

// Sizes an element asks for; a negative value means "no opinion". Among several elements
// on one object the highest layoutPriority with an opinion wins.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  virtual int layoutPriority() const = 0;
};

// Places rect transforms: its own (a self controller) or its children's (a group).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};

// Controls its own rect; runs before the groups of the same object.
class ILayoutSelfController : public ILayoutController {};

// An element that groups leave out when ignoreLayout() is true.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace Platform::UI
