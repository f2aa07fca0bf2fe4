/*
 * Builds the row of avatars under one container and works out the spacing between them from the
 * measured widths. PopulateFromAvatarIds replaces the children, adds the count item if ids are
 * left over, then sets the spacing; enabling the list repeats the spacing at the end of the frame.
 * The shown ids and count are read back from the child objects rather than from a separate record.
 */
#include "quillarc/challenges/ui/widgets/WidgetAvatarList.hpp"

#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::UI::Challenges {

void WidgetFriendAvatar::Set(const std::string& avatarId) {
  // The id is stored before the image and the SDK are checked, so ShownAvatarIds reports it even
  // if no sprite could be set.
  m_avatarId = avatarId;
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (Platform::UI::Image* image = avatar.Get(); image && root) image->SetSprite(root->GetAvatarSprite(avatarId));
}

void WidgetFriendAvatar::SetHighlight(bool value) {
  highlight = value;
  Show(overlay, value);
}

void WidgetFriendAvatarCount::Setup(int count) {
  if (Platform::UI::Text* label = text.Get()) label->SetText("+" + std::to_string(count));
}

void WidgetAvatarList::PopulateFromAvatarIds(const std::vector<std::string>& avatarIds) {
  // The container's active state is left alone here because the last step sets it from the number
  // of avatars made.
  Clear(false);
  Platform::Transform* parent = container.Get();
  if (!parent) return;
  int avatars = 0;
  for (const std::string& id : avatarIds) {
    if (Platform::GameObject* item = Platform::Object::Instantiate(avatarTemplate, parent)) {
      ++avatars;
      if (auto* avatar = item->GetComponent<WidgetFriendAvatar>()) avatar->Set(id);
    }
    // The limit holds only if there is a count template to stand for the rest. With MaxAvatars 4
    // and seven ids the row gets four avatars and "+3"; without the template it gets all seven
    // avatars.
    if (avatars >= MaxAvatars && countTemplate) break;
  }
  if (countTemplate && static_cast<int>(avatarIds.size()) > avatars)
    if (Platform::GameObject* item = Platform::Object::Instantiate(countTemplate, parent))
      if (auto* count = item->GetComponent<WidgetFriendAvatarCount>()) count->Setup(static_cast<int>(avatarIds.size()) - avatars);
  UpdateLayoutSpacing(avatars);
  // An empty id list, or one for which no avatar could be made, hides the container.
  parent->gameObject().SetActive(avatars > 0);
}

void WidgetAvatarList::Clear(bool disableContainer) {
  Platform::Transform* parent = container.Get();
  DestroyChildren(parent);
  if (parent && disableContainer) parent->gameObject().SetActive(false);
}

Platform::UI::HorizontalOrVerticalLayoutGroup* WidgetAvatarList::LayoutGroup() {
  // The layout group is searched for once and then kept; a search that finds nothing is repeated
  // on the next call.
  if (!_layoutGroup && container)
    _layoutGroup = container->gameObject().GetComponent<Platform::UI::HorizontalOrVerticalLayoutGroup>();
  return _layoutGroup.Get();
}

void WidgetAvatarList::UpdateLayoutSpacing(int childCount) {
  Platform::UI::HorizontalOrVerticalLayoutGroup* group = childCount > 0 ? LayoutGroup() : nullptr;
  if (!group || !container) return;
  Platform::GameObject* first = nullptr;
  // Children being destroyed can still sit in the container, so the item width is taken from the
  // first one that isn't on its way out.
  for (int i = 0; i < container->childCount() && !first; ++i)
    if (!container->GetChild(i).gameObject().IsDestroyPending()) first = &container->GetChild(i).gameObject();
  auto* groupRect = group->gameObject().GetComponent<Platform::UI::RectTransform>();
  auto* itemRect = first ? first->GetComponent<Platform::UI::RectTransform>() : nullptr;
  if (!groupRect || !itemRect) return;
  const float width = groupRect->rect().width;
  const float itemWidth = itemRect->rect().width;
  const float overflow = itemWidth * static_cast<float>(childCount) - width;
  // Negative spacing makes neighbours overlap. Four items 60 wide in a row 200 wide overflow by
  // 40, giving -10 each; in a row 300 wide nothing overflows and the fixed overlap of 0.3 item
  // widths gives -18. The early return on a childCount of zero keeps the division valid.
  group->SetSpacing(overflow > 0.0f ? -overflow / static_cast<float>(childCount) : -0.3f * itemWidth);
}

void WidgetAvatarList::OnEnable() { StartCoroutine(SpaceAtEndOfFrame()); }

Platform::Routine WidgetAvatarList::SpaceAtEndOfFrame() {
  co_await Platform::WaitForEndOfFrame{};
  // The container is read again after the wait, since it may have been destroyed in the meantime.
  Platform::Transform* parent = container.Get();
  if (!parent) co_return;
  UpdateLayoutSpacing(LiveChildCount(*parent));
  if (auto* rect = parent->gameObject().GetComponent<Platform::UI::RectTransform>())
    Platform::UI::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

std::vector<std::string> WidgetAvatarList::ShownAvatarIds() const {
  std::vector<std::string> ids;
  for (const WidgetFriendAvatar* avatar : ChildrenWith<WidgetFriendAvatar>(container.Get())) ids.push_back(avatar->AvatarId());
  return ids;
}

int WidgetAvatarList::ShownCount() const {
  // Parses the label written by WidgetFriendAvatarCount::Setup: "+3" loses its first character and
  // gives 3. Labels of one character or none are passed over, so std::stoi isn't handed an empty
  // string.
  for (const WidgetFriendAvatarCount* count : ChildrenWith<WidgetFriendAvatarCount>(container.Get()))
    if (const Platform::UI::Text* label = count->text.Get(); label && label->text().size() > 1)
      return std::stoi(label->text().substr(1));
  return 0;
}

}  // namespace Quillarc::UI::Challenges
