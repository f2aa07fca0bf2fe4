#pragma once
// Stands in for the force-field trail shader until the race presentation lands: keeps the
// values it is given (a handful of names, so a short list beats a map) and records every
// write.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/presentation/IForceFieldMaterial.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"

namespace SKV {

class RecordingForceFieldMaterial final : public IForceFieldMaterial {
 public:
  float GetFloat(std::string_view name) const override { return Find(name).x; }
  void SetFloat(std::string_view name, float value) override {
    Slot(name) = Platform::Vector4(value, 0.0f, 0.0f, 0.0f);
    calls.Record("SetFloat", {value});
  }
  void SetColor(std::string_view name, Platform::Color c) override {
    Slot(name) = Platform::Vector4(c.r, c.g, c.b, c.a);
    calls.Record("SetColor", {c.r, c.g, c.b, c.a});
  }
  Platform::Vector4 GetGlobalVector(std::string_view name) const override { return Find(name, true); }
  void SetGlobalVector(std::string_view name, Platform::Vector4 v) override {
    Slot(name, true) = v;
    calls.Record("SetGlobalVector", {v.x, v.y, v.z, v.w});
  }

  // The material's colour as last set (clear when never set).
  Platform::Color GetColor(std::string_view name) const {
    Platform::Vector4 v = Find(name);
    return Platform::Color(v.x, v.y, v.z, v.w);
  }

  PresentationCallLog calls;

 private:
  struct Value {
    std::string name;
    bool global = false;
    Platform::Vector4 value;
  };
  Platform::Vector4 Find(std::string_view name, bool global = false) const {
    for (const Value& v : m_values)
      if (v.global == global && v.name == name) return v.value;
    return {};
  }
  Platform::Vector4& Slot(std::string_view name, bool global = false) {
    for (Value& v : m_values)
      if (v.global == global && v.name == name) return v.value;
    return m_values.push_back(Value{std::string(name), global, {}}), m_values.back().value;
  }
  std::vector<Value> m_values;
};

}  // namespace SKV
