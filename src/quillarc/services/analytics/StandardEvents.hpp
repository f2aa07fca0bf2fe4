#pragma once
// The services layer's party and social events, emitted through the analytics system of the
// services root; nothing happens when there is none.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/services/analytics/AnalyticsEvent.hpp"

namespace Quillarc::Framework::Systems::Analytics {

struct InviteToParty {
  static constexpr const char* kEventName = "InviteToParty";
  static constexpr std::uint32_t kEventVersion = 1;
  std::optional<std::string> Placement;
  std::int32_t UsersInParty = 0;
  AnalyticsEvent::FieldList Fields() const { return {{"Placement", Placement}, {"UsersInParty", UsersInParty}}; }
};

struct JoinParty {
  static constexpr const char* kEventName = "JoinParty";
  static constexpr std::uint32_t kEventVersion = 1;
  std::optional<std::string> Placement;
  bool Success = false;
  bool InsideMatch = false;
  AnalyticsEvent::FieldList Fields() const {
    return {{"Placement", Placement}, {"Success", Success}, {"InsideMatch", InsideMatch}};
  }
};

struct AddFriend {
  static constexpr const char* kEventName = "AddFriend";
  static constexpr std::uint32_t kEventVersion = 1;
  std::optional<std::string> Source;
  std::int32_t FriendCount = 0;
  AnalyticsEvent::FieldList Fields() const { return {{"Source", Source}, {"FriendCount", FriendCount}}; }
};

struct ContentShare {
  static constexpr const char* kEventName = "ContentShare";
  static constexpr std::uint32_t kEventVersion = 1;
  std::optional<std::string> Placement;
  std::optional<std::string> ContentType;
  std::optional<std::string> Destination;
  bool Success = false;
  AnalyticsEvent::FieldList Fields() const {
    return {{"Placement", Placement}, {"ContentType", ContentType}, {"Destination", Destination}, {"Success", Success}};
  }
};

class IAnalyticsSystem;

class StandardEvents {
 public:
  // The root's lookup of its analytics system. The services root sits above this layer, so
  // it hands its lookup down when it is made; before that no root exists to send through.
  using AnalyticsFinder = std::shared_ptr<IAnalyticsSystem> (*)();
  static void SetAnalyticsFinder(AnalyticsFinder finder) noexcept;

  static void SendAnalyticsInviteToParty(std::optional<std::string> placement, std::int32_t users_in_party);
  static void SendAnalyticsJoinParty(std::optional<std::string> placement, bool success, bool inside_match);
  static void SendAnalyticsAddFriend(std::optional<std::string> source, std::int32_t friendsCount);
  static void SendAnalyticsContentShare(std::optional<std::string> placement, std::optional<std::string> destintation,
                                        std::optional<std::string> content_type, bool success);
};

}  // namespace Quillarc::Framework::Systems::Analytics
