#pragma once
// The pieces the interface's templates are built from, as an editor would lay them out: child
// objects with their rectangles, texts, images and buttons.

#include <string>

#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV::UI::TemplateParts {

// Makes the object's rectangle fill its parent's.
Platform::UI::RectTransform& Fill(Platform::GameObject& object);
// A child filling its parent.
Platform::GameObject& Child(Platform::GameObject& parent, std::string name);
// A child of that size at that place from its parent's centre.
Platform::GameObject& Child(Platform::GameObject& parent, std::string name, Platform::Vector2 size,
                            Platform::Vector2 anchoredPosition = {});
Platform::UI::Text& AddText(Platform::GameObject& parent, std::string name, std::string text = {});
Platform::UI::Image& AddImage(Platform::GameObject& parent, std::string name);
// An image the button is hit on, and the button.
Platform::UI::Button& AddButton(Platform::GameObject& parent, std::string name, std::string label = {});
// The same, of that size at that place from the parent's centre, where siblings share a parent
// and would otherwise all be drawn over each other.
Platform::UI::Text& AddText(Platform::GameObject& parent, std::string name, Platform::Vector2 size,
                            Platform::Vector2 anchoredPosition, std::string text = {});
Platform::UI::Image& AddImage(Platform::GameObject& parent, std::string name, Platform::Vector2 size,
                              Platform::Vector2 anchoredPosition);
Platform::UI::Button& AddButton(Platform::GameObject& parent, std::string name, Platform::Vector2 size,
                                Platform::Vector2 anchoredPosition, std::string label = {});

}  // namespace SKV::UI::TemplateParts
