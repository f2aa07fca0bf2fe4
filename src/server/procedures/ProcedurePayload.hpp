#pragma once
// A procedure's payload as a JSON object, or the protocol's invalid-argument error.

#include <string>

#include <nlohmann/json.hpp>

#include "server/http/ApiError.hpp"

namespace Server {

inline nlohmann::json Payload(const std::string& text) {
  auto payload = nlohmann::json::parse(text.empty() ? "{}" : text, nullptr, false);
  if (payload.is_discarded() || !payload.is_object()) throw ApiError(Grpc::InvalidArgument, "Invalid payload");
  return payload;
}

}  // namespace Server
