#pragma once
// Links of the player's account to outside accounts (the chat-and-voice service's). Link and
// unlink answer through the listener only.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"

namespace Quillarc::Framework::Systems::AccountLinking {

// Count is the number of link types.
AERORIG_ENUM(AccountLinkType, std::int32_t, (Discord, 0), (Count, 1));

AERORIG_ENUM(AccountLinkingError, std::int32_t, (None, 0), (Cancelled, 1), (Exception, 2), (Error, 3),
             (LinkTypeIsNotAvailable, 4), (AlreadyLinked, 5), (AlreadyUnlinked, 6), (Timeout, 7));

class IAccountLinkingSystemListener {
 public:
  virtual ~IAccountLinkingSystemListener() = default;
  virtual void OnLinked(AccountLinkType linkType) {}
  virtual void OnLinkingFailed(AccountLinkType linkType, AccountLinkingError error,
                               std::optional<std::string> errorMessage) {}
  virtual void OnUnlinked(AccountLinkType linkType) {}
  virtual void OnUnlinkingFailed(AccountLinkType linkType, AccountLinkingError error,
                                 std::optional<std::string> errorMessage) {}
};

class IAccountLinkingSystem : public virtual ISystemWithListeners<IAccountLinkingSystemListener> {
 public:
  virtual void LinkAsync(AccountLinkType linkType) = 0;
  virtual void UnlinkAsync(AccountLinkType linkType) = 0;
  virtual bool IsLinked(AccountLinkType linkType) const = 0;
  // The linked outside account's name; none when not linked or no service serves the type.
  virtual std::optional<std::string> GetLinkedAccountName(AccountLinkType linkType) const = 0;
};

}  // namespace Quillarc::Framework::Systems::AccountLinking
