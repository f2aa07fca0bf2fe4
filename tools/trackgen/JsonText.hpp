#pragma once
// JSON as the track files keep it: objects indented, arrays and objects of numbers
// (points, vectors) on one line, so a wall reads one point per line and regenerated files
// diff point by point.

#include <string>

#include <nlohmann/json.hpp>

namespace TrackGen {

std::string JsonText(const nlohmann::json& value);

}  // namespace TrackGen
