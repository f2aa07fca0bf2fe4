#pragma once
// The body of the presence subscribe and unsubscribe calls of the back-end socket: the
// batch's user ids, nothing else.

#include <optional>
#include <string>
#include <vector>

#include "quillarc/protocol/wire/WireMessage.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Presence {

class UserIdsPayload final : public Wire::Message<UserIdsPayload, IWireMessage> {
 public:
  UserIdsPayload() = default;
  explicit UserIdsPayload(std::vector<std::string> userIds) : user_ids(std::move(userIds)) {}

  std::optional<std::vector<std::string>> user_ids;

  static const Wire::Fields<UserIdsPayload> WireFields;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Presence
