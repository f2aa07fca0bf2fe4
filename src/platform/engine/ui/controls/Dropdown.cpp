/*
 * Keeps a chosen index into a list of options, mirrors it in the caption and placeholder, and
 * builds a temporary list of toggles to choose from. A click runs Show, which creates the blocker
 * and the list under the root canvas; an item's toggle leads to OnSelectItem, which sets the value
 * and then calls Hide to destroy both objects. The m_list reference doubles as the open state, so
 * Show does nothing while it is set. Changes to options, value or caption targets go through
 * RefreshShownValue.
 */
#include "platform/engine/ui/controls/Dropdown.hpp"

#include <array>

#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform::UI {

namespace {

// One below the list's order, so the list's items stay in front of the full-screen blocker and
// receive their own clicks.
constexpr int kBlockerOrder = 29999;
constexpr int kListOrder = 30000;

// With anchors at the parent's corners (0,0) and (1,1) and a zero size delta, the rect fills its
// parent and follows its size.
void Stretch(RectTransform& rect) {
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchorsSizeAndPosition(Vector2::zero, Vector2::one, Vector2::zero, Vector2::zero);
}

// Gives the object a canvas with its own sorting order, and a raycaster so that the graphics on
// that nested canvas can be hit by pointers.
void OverrideSorting(GameObject& object, int order) {
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(order);
  object.AddComponent<GraphicRaycaster>();
}

}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
  m_options = std::move(options);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  for (const std::string& text : options) m_options.push_back({text, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  m_options.insert(m_options.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  m_options.clear();
  // The selection falls back to its lowest permitted value, -1 with a placeholder and 0 without,
  // and onValueChanged is not raised.
  m_value = m_placeholder ? -1 : 0;
  RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* text) {
  m_captionText = text;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
  m_captionImage = image;
  RefreshShownValue();
}

void Dropdown::SetPlaceholder(Graphic* graphic) {
  m_placeholder = graphic;
  RefreshShownValue();
}

// Clamps to the options: with three of them, 7 becomes 2, and -5 becomes -1 with a placeholder or
// 0 without. With no options the call is ignored, since there would be no valid upper bound. The
// label is refreshed before listeners run, so they see the caption already updated.
void Dropdown::Set(int value, bool sendCallback) {
  if (value == m_value || m_options.empty()) return;
  m_value = Mathf::Clamp(value, m_placeholder ? -1 : 0, static_cast<int>(m_options.size()) - 1);
  RefreshShownValue();
  if (sendCallback) m_onValueChanged.Invoke(m_value);
}

void Dropdown::RefreshShownValue() {
  const OptionData* shown = nullptr;
  // The clamp keeps the index inside the vector after SetOptions has brought a shorter list: value
  // 4 with two options shows option 1, while m_value stays 4.
  if (!m_options.empty() && m_value >= 0)
    shown = &m_options[static_cast<std::size_t>(
        Mathf::Clamp(m_value, 0, static_cast<int>(m_options.size()) - 1))];
  if (Text* caption = m_captionText.Get()) caption->SetText(shown ? shown->text : std::string());
  if (Image* image = m_captionImage.Get()) {
    image->SetSprite(shown ? shown->image : nullptr);
    image->SetEnabled(image->sprite() != nullptr);
  }
  if (Graphic* placeholder = m_placeholder.Get()) placeholder->SetEnabled(m_options.empty() || m_value == -1);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) { Show(); }

void Dropdown::Show() {
  if (!IsActive() || !IsInteractable() || m_list) return;
  Canvas* canvas = Canvas::Of(gameObject());
  if (!canvas) {
    Console::LogError("Dropdown '" + GetName() + "' is not on a canvas; it cannot open its list", this);
    return;
  }
  Canvas& root = canvas->rootCanvas();
  // The callbacks below capture this Ref instead of a bare pointer, so a click arriving after the
  // dropdown is gone finds nothing to call.
  Ref<Dropdown> self(*this);

  GameObject& blocker = GameObject::Create("Blocker", root.transform());
  Stretch(RectTransform::Of(blocker));
  OverrideSorting(blocker, kBlockerOrder);
  blocker.AddComponent<Image>().SetColor(Color::clear);
  blocker.AddComponent<Button>().onClick().Add([self] {
    if (Dropdown* dropdown = self.Get()) dropdown->Hide();
  });
  m_blocker = blocker;

  // Below the dropdown, as wide as it, in the root canvas's space.
  RectTransform& own = rectTransform();
  std::array<Vector3, 4> corners;
  own.GetWorldCorners(corners);
  // The world corner is converted to the root canvas's local space because the list is parented
  // there, not under the dropdown.
  Vector3 bottomLeft = root.transform().InverseTransformPoint(corners[0]);
  float itemHeight = own.rect().height;
  float width = own.rect().width;
  GameObject& list = GameObject::Create("Dropdown List", root.transform());
  RectTransform& listRect = RectTransform::Of(list);
  listRect.SetPivot({0.0f, 1.0f});
  Rect rootRect = root.rectTransform().rect();
  // The list is anchored at the root's centre, so its position is measured from there. Its
  // top-left pivot lands on the dropdown's bottom-left corner, and it grows downwards: three
  // options on a dropdown 30 high make a list 90 high.
  listRect.SetAnchorsSizeAndPosition({0.5f, 0.5f}, {0.5f, 0.5f},
                                     {width, itemHeight * static_cast<float>(m_options.size())},
                                     Vector2(bottomLeft.x, bottomLeft.y) - rootRect.center());
  OverrideSorting(list, kListOrder);
  list.AddComponent<Image>();
  m_list = list;

  m_items.clear();
  for (std::size_t i = 0; i < m_options.size(); ++i) {
    const OptionData& option = m_options[i];
    GameObject& item = GameObject::Create("Item " + std::to_string(i) + ": " + option.text, list.transform());
    RectTransform& itemRect = RectTransform::Of(item);
    itemRect.SetPivot({0.5f, 1.0f});
    // Anchored along the list's top edge, each item spans the full width and sits i heights down:
    // at height 30, item 2 is at y -60.
    itemRect.SetAnchorsSizeAndPosition({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, itemHeight},
                                       {0.0f, -itemHeight * static_cast<float>(i)});
    item.AddComponent<Image>();
    Toggle& toggle = item.AddComponent<Toggle>();
    // The initial state is set silently and before the listener is added, so opening the list does
    // not count as choosing an item.
    toggle.SetIsOnWithoutNotify(static_cast<int>(i) == m_value);
    GameObject& label = GameObject::Create("Item Label", item.transform());
    Stretch(RectTransform::Of(label));
    label.AddComponent<Text>().SetText(option.text);
    if (option.image) {
      GameObject& picture = GameObject::Create("Item Image", item.transform());
      Stretch(RectTransform::Of(picture));
      picture.AddComponent<Image>().SetSprite(option.image);
    }
    int index = static_cast<int>(i);
    // The toggle's new state is ignored: clicking the item already chosen turns it off, yet still
    // reaches OnSelectItem, where the value stays the same and the list closes.
    toggle.onValueChanged().Add([self, index](bool) {
      if (Dropdown* dropdown = self.Get()) dropdown->OnSelectItem(index);
    });
    m_items.emplace_back(toggle);
  }
}

void Dropdown::OnSelectItem(int index) {
  SetValue(index);
  Hide();
}

// Does nothing harmful when already closed, which OnDisable and OnDestroy rely on. Resetting the
// references at once makes IsExpanded false and lets Show build a new list without depending on
// when Destroy takes effect.
void Dropdown::Hide() {
  if (GameObject* list = m_list.Get()) Object::Destroy(list);
  if (GameObject* blocker = m_blocker.Get()) Object::Destroy(blocker);
  m_list.Reset();
  m_blocker.Reset();
  m_items.clear();
}

// Items whose toggle no longer exists are skipped, so positions match option indices only while
// all of them are alive.
std::vector<Toggle*> Dropdown::items() const {
  std::vector<Toggle*> toggles;
  for (const auto& ref : m_items)
    if (Toggle* t = ref.Get()) toggles.push_back(t);
  return toggles;
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

}  // namespace Platform::UI
