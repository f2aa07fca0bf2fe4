#pragma once
// Material: a shader with property values. Headless the shader never runs, but every value
// set is kept and readable, so tests see what the game gives its materials. Materials are
// shared: graphics that use the same one see each other's changes; the copy constructor
// makes an instance of one's own (same shader, same values, same name).
//
// HasProperty answers for properties the shader declares and for any the material was
// given a value of.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Platform {

class Texture;

class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
  Material(const Material& source) = default;
  Material& operator=(const Material&) = default;

  const std::string& name() const noexcept { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::shared_ptr<Shader>& shader() const noexcept { return m_shader; }
  void SetShader(std::shared_ptr<Shader> shader) { m_shader = std::move(shader); }

  bool HasProperty(int id) const noexcept;
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

  // Unset values read as 0 (floats, vectors), clear (colours) or null (textures).
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetVector(int id, Vector4 value);
  void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
  Vector4 GetVector(int id) const;
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  void SetColor(std::string_view name, Color value) { SetVector(name, Vector4(value)); }
  Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;

  // "_Color" and "_MainTex", the shortcuts of the engine.
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

  // Takes every value of `source` (its shader and name stay).
  void CopyPropertiesFromMaterial(const Material& source);

 private:
  struct Value {
    int id;
    Vector4 vector;
    std::shared_ptr<Texture> texture;
  };
  Value& Slot(int id);
  const Value* Find(int id) const noexcept;

  std::string m_name;
  std::shared_ptr<Shader> m_shader;
  std::vector<Value> m_values;  // few per material: a linear search beats hashing
};

}  // namespace Platform
