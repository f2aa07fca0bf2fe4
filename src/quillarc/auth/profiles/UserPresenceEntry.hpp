/*
 * Pairs an observable that holds the current presence with plain fields about the last update.
 * Only the presence goes through the observable; writing the other fields notifies nobody.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "quillarc/auth/profiles/UserPresenceModels.hpp"
#include "quillarc/framework/listeners/Observable.hpp"

namespace Quillarc::Framework::Systems::UserPresence {

using Services::UserPresence::DateTimeOffset;
using Services::UserPresence::UserPresenceError;
using PresencePtr = std::shared_ptr<const Services::UserPresence::UserPresence>;

// One provider's presence of one player, kept live: observers hear every change.
class UserPresenceEntry {
 public:
  UserPresenceEntry(PresencePtr presence, DateTimeOffset lastUpdated, std::optional<UserPresenceError> lastError,
                    std::string lastErrorMessage)
      : m_presence(std::make_shared<Observable<PresencePtr>>()),
        LastUpdated(lastUpdated),
        LastError(lastError),
        LastErrorMessage(std::move(lastErrorMessage)) {
    m_presence->SetValue(std::move(presence));
  }

  // Const stops at the pointer, so even a const entry lets callers change the observed value.
  Observable<PresencePtr>& Presence() const noexcept { return *m_presence; }

 private:
  // Copies of an entry share this observable but each has its own LastUpdated and error fields.
  std::shared_ptr<Observable<PresencePtr>> m_presence;

 public:
  DateTimeOffset LastUpdated;
  std::optional<UserPresenceError> LastError;
  std::string LastErrorMessage;
};

}  // namespace Quillarc::Framework::Systems::UserPresence
