/*
 * Keeps a material's property values in a short list keyed by property id. Setters go through
 * Slot, which adds a missing entry, while getters use Find and fall back to zero or null.
 */
#include "platform/engine/rendering/Material.hpp"

#include "platform/engine/rendering/Texture.hpp"

namespace Platform {

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : m_name(std::move(name)), m_shader(std::move(shader)) {
  if (m_name.empty() && m_shader) m_name = m_shader->name();
}

// The reference holds until the next insertion, which may move the list, so callers write through
// it at once.
Material::Value& Material::Slot(int id) {
  for (auto& value : m_values)
    if (value.id == id) return value;
  return m_values.emplace_back(Value{id, {}, nullptr});
}

const Material::Value* Material::Find(int id) const noexcept {
  for (const auto& value : m_values)
    if (value.id == id) return &value;
  return nullptr;
}

bool Material::HasProperty(int id) const noexcept { return Find(id) || (m_shader && m_shader->HasProperty(id)); }

// Floats and vectors share storage: after SetVector (3, 4, 5, 6) GetFloat gives 3, and SetFloat 2
// leaves (2, 0, 0, 0).
void Material::SetFloat(int id, float value) { Slot(id).vector = {value, 0.0f, 0.0f, 0.0f}; }

float Material::GetFloat(int id) const {
  const Value* value = Find(id);
  return value ? value->vector.x : 0.0f;
}

void Material::SetVector(int id, Vector4 value) { Slot(id).vector = value; }

Vector4 Material::GetVector(int id) const {
  const Value* value = Find(id);
  return value ? value->vector : Vector4();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  Slot(Shader::PropertyToID(name)).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  const Value* value = Find(Shader::PropertyToID(name));
  return value ? value->texture : nullptr;
}

void Material::CopyPropertiesFromMaterial(const Material& source) {
  // Replaces the whole list: values that only this material had are dropped, and textures are
  // shared, not duplicated.
  if (&source != this) m_values = source.m_values;
}

}  // namespace Platform
