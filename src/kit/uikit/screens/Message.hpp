#pragma once
// Message: what a message card shows: a type for the screens, a plain title and body, and
// optionally the prefix of two localisation terms that take their place.

#include <memory>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/rendering/Sprite.hpp"

namespace Tessarine::UIKit {

AERORIG_ENUM(MessageType, int, (Information, 0), (Warning, 1), (Important, 2), (Success, 3));

class Message {
 public:
  Message() = default;
  Message(MessageType type, std::string title, std::string description, std::string translationTag = {},
          std::shared_ptr<Platform::Sprite> icon = nullptr)
      : m_type(type),
        m_title(std::move(title)),
        m_description(std::move(description)),
        m_translationTag(std::move(translationTag)),
        m_icon(std::move(icon)) {}

  MessageType Type() const noexcept { return m_type; }
  const std::string& Title() const noexcept { return m_title; }
  const std::string& Description() const noexcept { return m_description; }
  // Empty: the plain texts are shown.
  const std::string& TranslationTag() const noexcept { return m_translationTag; }
  const std::shared_ptr<Platform::Sprite>& Icon() const noexcept { return m_icon; }

 private:
  MessageType m_type = MessageType::Information;
  std::string m_title;
  std::string m_description;
  std::string m_translationTag;
  std::shared_ptr<Platform::Sprite> m_icon;
};

}  // namespace Tessarine::UIKit
