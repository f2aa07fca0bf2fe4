/*
 * Defines a two-way contract for linking. A caller asks the service for an operation object and
 * starts it, while listeners registered on the service are told of links, unlinks and failures.
 * Each service answers for the one link type it reports, so a holder of several services can pick
 * one by that type.
 */
#pragma once
// The service that links the player's account to one kind of outside account; the
// chat-and-voice provider supplies the one for its own accounts.

#include <memory>
#include <optional>
#include <string>

#include "quillarc/auth/IAccountLinkingSystem.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/registries/IServiceWithListeners.hpp"

namespace Quillarc::Framework::Services::AccountLinking {

using Systems::AccountLinking::AccountLinkingError;
using Systems::AccountLinking::AccountLinkType;

class LinkAccountOperation : public AsyncOperationNoValueCancellable<AccountLinkingError> {
 protected:
  // Protected, so plain code cannot construct the bare operation; a service derives its own class
  // and returns it through the base pointer.
  LinkAccountOperation() = default;
};

class UnlinkAccountOperation : public AsyncOperationNoValueCancellable<AccountLinkingError> {
 protected:
  UnlinkAccountOperation() = default;
};

class IAccountLinkingServiceListener {
 public:
  virtual ~IAccountLinkingServiceListener() = default;
  // The empty bodies let a listener override just the events it handles.
  virtual void OnLinked(AccountLinkType linkType) {}
  virtual void OnLinkingFailed(AccountLinkType linkType, AccountLinkingError error,
                               std::optional<std::string> errorMessage) {}
  virtual void OnUnlinked(AccountLinkType linkType) {}
  virtual void OnUnlinkingFailed(AccountLinkType linkType, AccountLinkingError error,
                                 std::optional<std::string> errorMessage) {}
};

class IAccountLinkingService : public virtual IServiceWithListeners<IAccountLinkingServiceListener> {
 public:
  virtual AccountLinkType GetAccountLinkType() const = 0;
  virtual bool IsLinked() const = 0;
  // Optional, so a caller has to handle a missing name.
  virtual std::optional<std::string> GetLinkedAccountName() const = 0;
  // Not yet started; the caller starts it.
  virtual std::shared_ptr<LinkAccountOperation> LinkAsync() = 0;
  virtual std::shared_ptr<UnlinkAccountOperation> UnlinkAsync() = 0;
};

}  // namespace Quillarc::Framework::Services::AccountLinking
