#pragma once
// A row of player avatars, overlapping to fit, with a "+N" item for those past the most shown.

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/layout/HorizontalOrVerticalLayoutGroup.hpp"

namespace Quillarc::UI::Challenges {

class WidgetFriendAvatar final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::Image> avatar;
  Platform::Ref<Platform::GameObject> overlay;
  bool highlight = false;

  void Set(const std::string& avatarId);
  const std::string& AvatarId() const noexcept { return m_avatarId; }
  bool Highlight() const noexcept { return highlight; }
  void SetHighlight(bool value);

 protected:
  void Start() override { SetHighlight(highlight); }

 private:
  std::string m_avatarId;
};

class WidgetFriendAvatarCount final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::Text> text;
  void Setup(int count);
};

class WidgetAvatarList final : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::Transform> container;
  Platform::Template avatarTemplate;
  Platform::Template countTemplate;  // optional
  int MaxAvatars = 4;

  void PopulateFromAvatarIds(const std::vector<std::string>& avatarIds);
  void Clear(bool disableContainer);
  void UpdateLayoutSpacing(int childCount);
  // The avatar ids shown and the count item's number (0 without one), for the program and tests.
  std::vector<std::string> ShownAvatarIds() const;
  int ShownCount() const;

 protected:
  void OnEnable() override;

 private:
  Platform::UI::HorizontalOrVerticalLayoutGroup* LayoutGroup();
  Platform::Routine SpaceAtEndOfFrame();

  Platform::Ref<Platform::UI::HorizontalOrVerticalLayoutGroup> _layoutGroup;
};

}  // namespace Quillarc::UI::Challenges
