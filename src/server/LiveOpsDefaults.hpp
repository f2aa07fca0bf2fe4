#pragma once
// What the live-operations service serves when the deployment's catalogue "liveops.json"
// names no flags of its own: the flags a fresh game needs, among them the platform store's
// product catalogue ("Purchase-Config"). A flag set in the database wins over both.

#include <nlohmann/json.hpp>

namespace Server {

// {"flags": {name: {"value": text, "labels": [...]}}}
const nlohmann::json& DefaultLiveOpsConfig();

}  // namespace Server
