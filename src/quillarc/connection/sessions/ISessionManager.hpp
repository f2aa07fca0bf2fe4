#pragma once
// What the connection manager and the live-operations manager use of a session manager: the
// current session (none when signed out), its renewals, and a renewal when one is due.

#include "platform/tasks/Task.hpp"
#include "quillarc/framework/listeners/IReadOnlyObservable.hpp"
#include "quillarc/framework/listeners/LockFreeEvent.hpp"

namespace Quillarc::Providers::HeroicLabs {

template <typename T>
class ISessionManager {
 public:
  using RefreshedEvent = Framework::LockFreeEvent<const T&>;

  virtual ~ISessionManager() = default;

  // Its change event gives (previous, new) on the main thread.
  virtual Framework::IReadOnlyObservable<T>& Session() = 0;
  // Raised with the new session after each renewal, on the thread the renewal finished on.
  virtual RefreshedEvent& SessionRefreshed() = 0;
  virtual void Update() = 0;
  virtual void Shutdown() = 0;
  // False when offline or signed out; true while the session stays valid; otherwise renews it
  // (one renewal for every caller) and answers whether a valid session came out of it.
  virtual Framework::Task<bool> TryRefreshSessionAsync() = 0;
};

// Asks for the player to be signed in again because the session is gone. The session manager
// never waits for anything from it.
class INakamaSessionAuthenticator {
 public:
  virtual ~INakamaSessionAuthenticator() = default;
  virtual void AuthenticateOnSessionExpiry() = 0;
};

}  // namespace Quillarc::Providers::HeroicLabs
