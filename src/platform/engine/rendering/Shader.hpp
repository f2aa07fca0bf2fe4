#pragma once
// Shader: a named program that materials use. Headless no shader runs; a shader is its
// name and the properties it declares, so Material::HasProperty answers as it would on a
// device. Shaders are registered per engine and found by name; "UI/Default" (the
// interface's) and "TextMeshPro/Distance Field" (the texts') always exist.
//
// Global shader values (set for every material, like a shader clock) are kept per engine
// and readable, so tests can see what the game publishes to its shaders.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Platform {

class Texture;

class Shader {
 public:
  Shader(std::string name, std::vector<int> properties) : m_name(std::move(name)), m_properties(std::move(properties)) {}

  // Registers a shader with the current engine (replacing one of the same name).
  static std::shared_ptr<Shader> Create(std::string name, std::initializer_list<std::string_view> properties);
  // The current engine's shader of that name, or null.
  static std::shared_ptr<Shader> Find(std::string_view name);

  // One id per property name for the whole program; the same name gives the same id.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);

  const std::string& name() const noexcept { return m_name; }
  bool HasProperty(int id) const noexcept;
  bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }

  // Globals of the current engine; unset ones read as 0 (or clear, null).
  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalFloat(int id, float value);
  static float GetGlobalFloat(std::string_view name);
  static float GetGlobalFloat(int id);
  static void SetGlobalVector(std::string_view name, Vector4 value);
  static void SetGlobalVector(int id, Vector4 value);
  static Vector4 GetGlobalVector(std::string_view name);
  static Vector4 GetGlobalVector(int id);
  static void SetGlobalColor(std::string_view name, Color value);
  static Color GetGlobalColor(std::string_view name);
  static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value);
  static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);

 private:
  std::string m_name;
  std::vector<int> m_properties;
};

}  // namespace Platform
