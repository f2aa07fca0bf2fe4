/*
 * A small value type that pairs a player's id with the provider it belongs to. Copies share the
 * provider by plain pointer, so the provider has to outlive every copy on which ToString is
 * called.
 */
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

namespace Quillarc::Framework::Services {
// A forward declaration is enough here because the header stores just a pointer; calling the
// provider needs its full header.
class IServiceProvider;
}

namespace Quillarc::Framework::Services::Friends {

// One player at one friends provider.
class FriendId {
 public:
  using DateTimeOffset = std::chrono::system_clock::time_point;

  explicit FriendId(std::string id) : FriendId(nullptr, std::move(id), std::nullopt) {}
  // Without an update time the field holds the clock's minimum, which sorts before other times.
  FriendId(IServiceProvider* provider, std::string id, std::optional<std::string> backendId,
           DateTimeOffset updateTime = DateTimeOffset::min())
      : m_provider(provider), m_id(std::move(id)), m_backendId(std::move(backendId)), m_updateTime(updateTime) {}

  // Not owned; none for an id alone.
  IServiceProvider* Provider() const noexcept { return m_provider; }
  const std::string& Id() const noexcept { return m_id; }
  const std::optional<std::string>& BackendId() const noexcept { return m_backendId; }
  DateTimeOffset UpdateTime() const noexcept { return m_updateTime; }

  // The id alone without a provider, else "provider:id:backendId".
  std::string ToString() const;

 private:
  IServiceProvider* m_provider;
  std::string m_id;
  std::optional<std::string> m_backendId;
  DateTimeOffset m_updateTime;
};

}  // namespace Quillarc::Framework::Services::Friends
