#pragma once
// How an editor-made asset becomes a C++ struct. Declare the struct with the defaults a
// new asset has, list its fields once, and load it by name:
//
//   struct ShipDataSO {
//     float thrustScale = 1.0f;
//     float linearDrag = 0.02f;
//     Platform::Vector3 bufferBoxCenter;
//     Platform::AnimationCurve speedCurve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
//     Platform::Gradient trailColour;
//   };
//   AERORIG_ASSET(ShipDataSO, thrustScale, linearDrag, bufferBoxCenter, speedCurve, trailColour);
//
//   std::string error;
//   if (auto ship = Platform::Resources::Load<ShipDataSO>("ships/racer", &error)) { ... }
//   else Console::LogError("[Ships] " + error);
//
// Field names in the JSON are the C++ member names. A field the file leaves out keeps its
// default (nested structs and vector components too); a field of the wrong type fails the
// load with an error naming the asset and the field ("asset \"ships/racer\": field
// 'speedCurve.keys.time': ..."). Members that are private: AERORIG_ASSET_INTRUSIVE inside
// the class. Vectors, quaternions, colours, curves and gradients read as objects
// ({"x":..}, {"r":..}; see MathJson.hpp, AnimationCurve.hpp, Gradient.hpp); enumerations
// declared with AERORIG_ENUM read by member name.
//
// nlohmann's NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT also keeps defaults and works
// with Resources::Load, but its errors do not say which field was wrong; prefer AERORIG_ASSET.

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/math/MathJson.hpp"
#include "platform/engine/assets/Resources.hpp"

#define AERORIG_ASSET(Type, ...) AERORIG_JSON_FIELDS(Type, __VA_ARGS__)
#define AERORIG_ASSET_INTRUSIVE(Type, ...) AERORIG_JSON_FIELDS_INTRUSIVE(Type, __VA_ARGS__)
