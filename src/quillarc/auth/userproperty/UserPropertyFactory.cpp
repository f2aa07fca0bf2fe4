/*
 * Keeps a map of property objects and picks out those that still have to go to the server. Keys
 * are stored bare; the namespace prefix is added only where they meet full-key maps, when changes
 * are collected and when synced values are read.
 */
#include "quillarc/auth/userproperty/UserPropertyFactory.hpp"

#include "quillarc/auth/userproperty/UserProperty.hpp"

namespace Quillarc::Framework::Systems::UserProperty {

void UserPropertyFactory::SetupProperties(const std::vector<std::string>& keys) {
  for (const auto& key : keys)
    if (!_properties.count(key)) _properties[key] = std::make_shared<UserProperty>(std::string());
}

bool UserPropertyFactory::AddProperty(const std::string& key, const std::string& value) {
  auto it = _properties.find(key);
  if (it == _properties.end()) {
    // A new key with an empty value also returns true, but it is stored as a placeholder and so is
    // not counted as modified.
    _properties[key] = std::make_shared<UserProperty>(value);
    return true;
  }
  if (it->second->Value() == value) return false;
  it->second->SetValue(value);
  return true;
}

PropertyMap UserPropertyFactory::GetModifiedProperties() const {
  PropertyMap modified;
  const std::string prefix = Namespace();
  for (const auto& [key, property] : _properties)
    if (property->IsDirty()) modified[prefix + key] = property->Value();
  return modified;
}

void UserPropertyFactory::UpdateSyncedProperties(const std::optional<PropertyMap>& customProperties) {
  if (!customProperties) return;
  const std::string prefix = Namespace();
  for (const auto& [key, property] : _properties) {
    // A value set locally has ended the wait, so a later server answer cannot overwrite it.
    if (!property->RequiresSync()) continue;
    // The server's value makes the placeholder dirty, so it goes back with the next update.
    if (auto it = customProperties->find(prefix + key); it != customProperties->end()) property->SetValue(it->second);
  }
}

bool UserPropertyFactory::HasModifiedProperties() const {
  for (const auto& [key, property] : _properties)
    if (property->IsDirty()) return true;
  return false;
}

}  // namespace Quillarc::Framework::Systems::UserProperty
