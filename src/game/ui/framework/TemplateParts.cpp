/*
 * Builds template objects in layers: Child creates an object under its parent, and the Add
 * functions put a text, image or button on it. The forms without a size fill the parent. The sized
 * forms call those first and then pass the result through Placed, which overwrites the filling
 * rectangle, so both kinds get the same components and settings.
 */
#include "game/ui/framework/TemplateParts.hpp"

#include <utility>

namespace SKV::UI::TemplateParts {

using Platform::GameObject;
using Platform::UI::RectTransform;

// Anchors on the parent's opposite corners with zero offsets make the rectangle follow the parent
// when it is resized.
RectTransform& Fill(GameObject& object) {
  RectTransform& rect = RectTransform::Of(object);
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetOffsetMin({0.0f, 0.0f});
  rect.SetOffsetMax({0.0f, 0.0f});
  return rect;
}

GameObject& Child(GameObject& parent, std::string name) {
  GameObject& child = GameObject::Create(std::move(name), parent.transform());
  Fill(child);
  return child;
}

// Skips Fill and leaves the anchors as a new rectangle has them, setting only size and position.
GameObject& Child(GameObject& parent, std::string name, Platform::Vector2 size, Platform::Vector2 anchoredPosition) {
  GameObject& child = GameObject::Create(std::move(name), parent.transform());
  RectTransform& rect = RectTransform::Of(child);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(anchoredPosition);
  return child;
}

Platform::UI::Text& AddText(GameObject& parent, std::string name, std::string text) {
  auto& label = Child(parent, std::move(name)).AddComponent<Platform::UI::Text>();
  label.SetText(std::move(text));
  return label;
}

Platform::UI::Image& AddImage(GameObject& parent, std::string name) {
  return Child(parent, std::move(name)).AddComponent<Platform::UI::Image>();
}

Platform::UI::Button& AddButton(GameObject& parent, std::string name, std::string label) {
  GameObject& object = Child(parent, std::move(name));
  // The image goes on the button's own object, filling the same rectangle, to give pointer events
  // something to hit.
  object.AddComponent<Platform::UI::Image>();
  auto& button = object.AddComponent<Platform::UI::Button>();
  // A button's caption sits in its middle, as the buttons of the game's screens have it.
  Platform::UI::Text& caption = AddText(object, "Label", std::move(label));
  // The caption covers the whole button, so as a raycast target it would take the hits meant for
  // the image beneath it.
  caption.SetRaycastTarget(false);
  caption.SetAlignment(Platform::UI::TextAlignmentOptions::Center);
  return button;
}

namespace {

// Returns the part it was given, so the sized overloads can pass on the component they have just
// added.
template <typename Part>
Part& Placed(Part& part, Platform::Vector2 size, Platform::Vector2 anchoredPosition) {
  RectTransform& rect = RectTransform::Of(part.gameObject());
  // Both anchors move to the parent's centre, undoing the stretch that Fill set, so the size no
  // longer depends on the parent's.
  rect.SetAnchorsSizeAndPosition({0.5f, 0.5f}, {0.5f, 0.5f}, size, anchoredPosition);
  return part;
}

}  // namespace

Platform::UI::Text& AddText(GameObject& parent, std::string name, Platform::Vector2 size,
                            Platform::Vector2 anchoredPosition, std::string text) {
  return Placed(AddText(parent, std::move(name), std::move(text)), size, anchoredPosition);
}

Platform::UI::Image& AddImage(GameObject& parent, std::string name, Platform::Vector2 size,
                              Platform::Vector2 anchoredPosition) {
  return Placed(AddImage(parent, std::move(name)), size, anchoredPosition);
}

Platform::UI::Button& AddButton(GameObject& parent, std::string name, Platform::Vector2 size,
                                Platform::Vector2 anchoredPosition, std::string label) {
  return Placed(AddButton(parent, std::move(name), std::move(label)), size, anchoredPosition);
}

}  // namespace SKV::UI::TemplateParts
