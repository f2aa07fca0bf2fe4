#pragma once
// The properties of one namespace; each travels as namespace + "_" + key.

#include <map>
#include <memory>
#include <string>

#include "quillarc/auth/userproperty/UserPropertyContracts.hpp"

namespace Quillarc::Framework::Systems::UserProperty {

class UserPropertyFactory final : public IUserPropertyFactory {
 public:
  // recompute: an update carrying any of these properties asks the server to recompute.
  UserPropertyFactory(std::string propertyNamespace, bool recompute)
      : _recompute(recompute), _namespace(std::move(propertyNamespace)) {}

  std::string Namespace() const override { return _namespace.empty() ? std::string() : _namespace + "_"; }
  bool Recompute() const override { return _recompute; }
  void SetupProperties(const std::vector<std::string>& keys) override;
  bool AddProperty(const std::string& key, const std::string& value) override;
  const std::map<std::string, std::shared_ptr<IUserProperty>>& GetProperties() const override { return _properties; }
  PropertyMap GetModifiedProperties() const override;
  void UpdateSyncedProperties(const std::optional<PropertyMap>& customProperties) override;
  bool HasModifiedProperties() const override;

 private:
  bool _recompute;
  std::string _namespace;
  std::map<std::string, std::shared_ptr<IUserProperty>> _properties;
};

}  // namespace Quillarc::Framework::Systems::UserProperty
