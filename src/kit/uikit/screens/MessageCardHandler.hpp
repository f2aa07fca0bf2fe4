#pragma once
// MessageCardHandler: shows a Message on a card: title, body and icon.

#include <memory>
#include <string>

#include "kit/uikit/screens/Message.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Tessarine::UIKit {

class MessageCardHandler : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::shared_ptr<const Message> message;  // shown when the card starts
  Platform::Ref<Platform::UI::Text> titleText;
  Platform::Ref<Platform::UI::Text> messageText;
  Platform::Ref<Platform::UI::Image> image;

  void SetMessage(const Message& shown);
  void SetTextValues(const std::string& title, const std::string& body);
  void SetImage(std::shared_ptr<Platform::Sprite> picture);
  // What the editor does after a setting changed.
  void OnValidate() { ShowConfiguredMessage(); }

 protected:
  void Start() override { ShowConfiguredMessage(); }

 private:
  void ShowConfiguredMessage() {
    if (message) SetMessage(*message);
  }
};

}  // namespace Tessarine::UIKit
