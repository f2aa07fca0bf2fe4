#pragma once
// A horizontal carousel: the children of its object are the items; the one in focus sits at
// the centre, scaled up and drawn on top, the others to its sides, smaller and stacked. The
// player drags sideways; on release the carousel glides with inertia and snaps to the nearest
// item, or moves on to the neighbour after a short drag that started on the focused one. Code
// and pagination buttons glide it to an item. It keeps its scroll position in item units and
// lays its children out itself every frame, on unscaled time. Inside a vertical list, vertical
// drags go to the list.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"

namespace Pagination {
class PaginationControlsHandler;
}

namespace Quillarc {

class ScrollFocusController : public Platform::Behaviour,
                              public Platform::UI::IInitializePotentialDragHandler,
                              public Platform::UI::IBeginDragHandler,
                              public Platform::UI::IDragHandler,
                              public Platform::UI::IEndDragHandler {
 public:
  static constexpr float FocusVelocity = 4.0f;
  static constexpr float DragBaseSensitivity = 0.005f;

  const std::vector<Platform::Ref<Platform::UI::RectTransform>>& ScrollItems() const noexcept { return _items; }
  int ItemCount() const noexcept { return static_cast<int>(_items.size()); }
  // The scroll position rounded to the nearest item, halves to the even one.
  int CurrentIndex() const;
  float ScrollPosition() const noexcept { return _scrollPosition; }
  float ScrollVelocity() const noexcept { return _scrollVelocity; }

  void FocusOnChildIndex(int index);
  void FocusOnChild(const Platform::UI::RectTransform& child);
  void FocusOnChildName(const std::string& name);
  void FocusOnNextChild();
  void FocusOnPreviousChild();
  void FocusOnEnd();
  void FocusOnIndicator(const Platform::Transform& indicator);
  void OnIndicatorPressed(const Platform::Transform& indicator);

  void UpdateLayoutScaling();
  void UpdateItemCount();
  void UpdateItemPositions(bool instant);
  void ScaleUpChildren(float duration, float delay);
  void SortElements(const std::vector<Platform::Ref<Platform::UI::RectTransform>>& items);
  void SortElementsByName();

  void OnInitializePotentialDrag(Platform::UI::PointerEventData& eventData) override;
  void OnBeginDrag(Platform::UI::PointerEventData& eventData) override;
  void OnDrag(Platform::UI::PointerEventData& eventData) override;
  void OnEndDrag(Platform::UI::PointerEventData& eventData) override;

  // The layout's own values, for tests.
  float Spacing() const noexcept { return _spacing; }
  float CenterScale() const noexcept { return _centerScale; }
  float SideScale() const noexcept { return _sideScale; }

  // --- editor-set ---------------------------------------------------------------------------
  bool _dynamicRuntimeItemSizing = false;
  float _baseItemWidth = 100.0f, _baseItemHeight = 100.0f;
  float _centerScalePerc = 0.3f, _sideScalePerc = 0.5f, _spacingPerc = 0.25f, _stackPerc = 0.05f;
  float _animationSpeed = 10.0f;
  float _dragSensitivity = 1.0f, _focusSensitivity = 1.0f;
  float _inertia = 0.95f, _paginationInertia = 0.95f;
  float _paginationLockThreshold = 20.0f;
  float _inertiaMinThreshold = 1.0f, _inertiaMaxThreshold = 9999.0f;
  float _skipToNextIndexThreshold = 0.1f;
  Platform::AnimationCurve _scaleCurve;
  bool _isNested = false;
  bool _canScroll = true;
  bool _isModifying = false;
  bool _forceEnableChildrenOnEnable = false;
  bool _sortByNameOnEnable = false;
  Platform::Ref<Pagination::PaginationControlsHandler> _paginationControlsHandler;
  Platform::Ref<Platform::UI::Button> _previousPaginationButton, _nextPaginationButton;
  Platform::Event<bool> OnChildIndicatorCountUpdate;
  Platform::Event<bool> OnChildIndicatorPressedUpdate;
  Platform::Event<int> OnFocusReachedChild;
  bool IsActive = true;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnCurrentIndexChanged(int index);
  void ClampPosition();
  Platform::Routine EnableChildrenOneByOne();
  Platform::Vector2 OwnSize() const;

  bool _doForParents = false;
  bool _runningPaginationWithoutTouch = false;
  float _spacing = 100.0f, _sideStackSpacing = 20.0f, _centerScale = 1.5f, _sideScale = 0.7f;
  float _effectiveDragSensitivity = 0.005f;
  float _childAnimatorScale = 1.0f;
  int _targetIndex = -1;
  int _previousIndex = 0;
  std::vector<Platform::Ref<Platform::UI::RectTransform>> _items;
  std::vector<std::pair<Platform::Ref<Platform::UI::RectTransform>, float>> _sortedItems;
  float _scrollPosition = 0.0f;
  float _scrollVelocity = 0.0f;
  bool _isDragging = false;
  int _startedDragAtIndex = -1;
  Platform::Vector2 _lastDragPosition;
  float _snapSpeed = 10.0f;
  Platform::Vector2 m_lastSize;
  Platform::EventHandle m_previousClick, m_nextClick;
};

}  // namespace Quillarc
