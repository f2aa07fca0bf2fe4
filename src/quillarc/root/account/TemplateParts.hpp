#pragma once
// The pieces the account modals' and the account and profile screens' templates are built of: a
// laid-out child, a label, a label bound to the data sources, a text field, a button and a
// screen's configuration.

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "quillarc/root/SDKScreenConfiguration.hpp"

namespace Quillarc::UI::TemplateParts {

// The digits of the code the back-end mails for a sign-in, a link or a deletion.
inline constexpr int kCodeDigits = 6;

Platform::GameObject& Child(const char* name, Platform::GameObject& parent);
// The term's text in the player's language.
std::string Term(const char* term);
Platform::UI::Text& Label(const char* name, Platform::GameObject& parent, std::string text = {});
Platform::UI::Text& BoundLabel(const char* name, Platform::GameObject& parent, const char* path);
// A button with its label, running the action when pressed; none for a screen that wires its
// own buttons.
Platform::UI::Button& Press(const char* name, Platform::GameObject& parent, std::function<void()> action,
                            std::string label = {});
// The same, the press going to the component while it lives: a member of it, or a function
// that takes it.
template <typename T, typename Action>
Platform::UI::Button& PressOn(const char* name, Platform::GameObject& parent, T& target, Action action,
                              std::string label = {}) {
  return Press(name, parent, [bound = Platform::Ref<T>(&target), action] {
    if (T* alive = bound.Get()) std::invoke(action, *alive);
  }, std::move(label));
}
// A text field with its text label.
Platform::UI::InputField& Field(const char* name, Platform::GameObject& parent);
// A full screen of that type, the same look on either orientation.
SDKScreenConfiguration Screen(ScreenType type, const Platform::Template& look);

}  // namespace Quillarc::UI::TemplateParts
