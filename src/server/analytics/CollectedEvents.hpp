#pragma once
// What the analytics collector stored, in arrival order: read by the tests and the operator.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/store/Database.hpp"

namespace Server {

struct CollectedEvent {
  std::int64_t seq = 0;
  std::string clientId;
  std::optional<std::string> userId;
  std::string name;
  nlohmann::ordered_json params;  // in the order sent
  nlohmann::json userProperties;
};

std::vector<CollectedEvent> ReadCollectedEvents(Database& db);
// What the stored events take of the store, as its bound counts it.
std::int64_t CollectedBytes(Database& db);

}  // namespace Server
