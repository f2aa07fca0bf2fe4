/*
 * Builds interface templates by nesting small factories that return references to what they add,
 * so a caller can go on configuring the piece. The label, button and field builders start from a
 * laid-out child object and put their component on it. Labels are reused inside buttons and fields
 * as their text part.
 */
#include "quillarc/root/account/TemplateParts.hpp"

#include <utility>

#include "kit/databinding/DataBinding.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Quillarc::UI::TemplateParts {

using Platform::GameObject;

GameObject& Child(const char* name, GameObject& parent) {
  GameObject& child = GameObject::Create(name, parent.transform());
  Platform::UI::RectTransform::Of(child);
  return child;
}

// Resolved at the call and returned as a plain string, so a label filled from it keeps that text
// if the language changes later.
std::string Term(const char* term) { return Platform::LocalizedString(term).ToString(); }

Platform::UI::Text& Label(const char* name, GameObject& parent, std::string text) {
  auto& label = Child(name, parent).AddComponent<Platform::UI::Text>();
  label.SetText(std::move(text));
  return label;
}

Platform::UI::Text& BoundLabel(const char* name, GameObject& parent, const char* path) {
  Platform::UI::Text& label = Label(name, parent);
  // The binding sits on the label's own object and targets its text, which starts out empty.
  label.gameObject().AddComponent<Tessarine::DataBinding::DataBinding>("Text/text", path);
  return label;
}

Platform::UI::Button& Press(const char* name, GameObject& parent, std::function<void()> action, std::string label) {
  GameObject& object = Child(name, parent);
  Label("Label", object, std::move(label));
  auto& button = object.AddComponent<Platform::UI::Button>();
  // An empty action is never added, so pressing such a button calls nothing from here.
  if (action) button.onClick().Add(std::move(action));
  return button;
}

Platform::UI::InputField& Field(const char* name, GameObject& parent) {
  GameObject& object = Child(name, parent);
  auto& field = object.AddComponent<Platform::UI::InputField>();
  field.SetTextComponent(&Label("Text", object));
  return field;
}

SDKScreenConfiguration Screen(ScreenType type, const Platform::Template& look) {
  SDKScreenConfiguration configuration;
  configuration._screenType = type;
  configuration._portrait = configuration._landscape = look;
  return configuration;
}

}  // namespace Quillarc::UI::TemplateParts
