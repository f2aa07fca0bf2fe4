#pragma once
// Links of the player's account to outside accounts (the chat-and-voice service's).

#include <cstdint>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::AccountLinking {

AERORIG_ENUM(AccountLinkType, std::int32_t, (Discord, 0));

class IAccountLinkingSystemListener {
 public:
  virtual ~IAccountLinkingSystemListener() = default;
  // A link completed.
  virtual void OnLinked(AccountLinkType linkType) {}
  virtual void OnLinkingFailed(AccountLinkType linkType, std::int32_t error, const std::string& message) {}
  virtual void OnUnlinked(AccountLinkType linkType) {}
  virtual void OnUnlinkingFailed(AccountLinkType linkType, std::int32_t error, const std::string& message) {}
};

class IAccountLinkingSystem : public virtual ISystemWithListeners<IAccountLinkingSystemListener> {
 public:
  virtual bool IsLinked(AccountLinkType linkType) const = 0;
};

}  // namespace Quillarc::Framework::Systems::AccountLinking
