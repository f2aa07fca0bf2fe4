#pragma once
// The collapsible header over one list of the friends popup: its count, and a placeholder
// while the list is empty.

#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform {
class GameObject;
class Sprite;
class Transform;
}  // namespace Platform
namespace Platform::UI {
class Button;
class Image;
class Text;
}  // namespace Platform::UI

namespace SKV::UI {

class FriendsPopupListHeader : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Template _templateEmptyEntry;
  Platform::Ref<Platform::UI::Image> _imgCollapsedIcon;
  std::shared_ptr<Platform::Sprite> _sprCollapsed;
  std::shared_ptr<Platform::Sprite> _sprExpanded;
  Platform::Ref<Platform::UI::Text> _txtCount;

  void Setup(Platform::Transform& entriesParent);
  void Sync(int numEntries);
  void ToggleCollapsed();

  bool IsExpanded() const;
  bool ShowsPlaceholder() const;

 private:
  Platform::Ref<Platform::UI::Button> _btn;
  Platform::Ref<Platform::Transform> _rectEntries;
  Platform::Ref<Platform::GameObject> _objEntries;
  Platform::Ref<Platform::GameObject> _objEmptyEntry;
  Platform::EventHandle m_clickHandle;
};

}  // namespace SKV::UI
