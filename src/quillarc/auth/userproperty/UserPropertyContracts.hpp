#pragma once
// The user properties of the signed-in player: one value with its flags, the factories that
// own the properties of one namespace, and the service that keeps them at the live-operations
// service.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Systems::UserProperty {

class IUserProperty {
 public:
  virtual ~IUserProperty() = default;
  virtual const std::string& Value() const = 0;
  virtual void SetValue(std::string value) = 0;
  // Changed locally and not yet accepted by the server.
  virtual bool IsDirty() const = 0;
  virtual void SetIsDirty(bool dirty) = 0;
  // False once the server rejected the key; such a property is never sent again.
  virtual bool IsValid() const = 0;
  virtual void SetIsValid(bool valid) = 0;
  // A placeholder waiting for the server's stored value.
  virtual bool RequiresSync() const = 0;
  virtual void SetRequiresSync(bool requiresSync) = 0;
};

using PropertyMap = std::map<std::string, std::string>;

class IUserPropertyFactory {
 public:
  virtual ~IUserPropertyFactory() = default;
  // The namespace and "_", or empty for no namespace.
  virtual std::string Namespace() const = 0;
  virtual bool Recompute() const = 0;
  // A placeholder (empty value) for every key that has no property yet.
  virtual void SetupProperties(const std::vector<std::string>& keys) = 0;
  // True when the key is new or its value changed.
  virtual bool AddProperty(const std::string& key, const std::string& value) = 0;
  // The live map, keyed without namespace.
  virtual const std::map<std::string, std::shared_ptr<IUserProperty>>& GetProperties() const = 0;
  // Full key to value of every dirty property.
  virtual PropertyMap GetModifiedProperties() const = 0;
  // Fills placeholders from the server's custom properties (full keys); nothing for none.
  virtual void UpdateSyncedProperties(const std::optional<PropertyMap>& customProperties) = 0;
  virtual bool HasModifiedProperties() const = 0;
};

// What the server made of an update or a sync.
class IUserPropertyResults {
 public:
  virtual ~IUserPropertyResults() = default;
  // Full keys (namespace + "_" + key, or a bare default key) the server stored.
  virtual const std::vector<std::string>& SetProperties() const = 0;
  virtual const std::vector<std::string>& FailedProperties() const = 0;
  // The player's custom properties at the server, by full key.
  virtual const PropertyMap& CustomProperties() const = 0;
};

}  // namespace Quillarc::Framework::Systems::UserProperty

namespace Quillarc::Framework::Services::UserProperty {

using Systems::UserProperty::IUserPropertyResults;
using Systems::UserProperty::PropertyMap;

AERORIG_ENUM(UserPropertyUpdateError, std::int32_t, (Error, 0), (Cancelled, 1), (Unauthorised, 2));
AERORIG_ENUM(UserPropertySyncError, std::int32_t, (Error, 0), (Cancelled, 1), (Unauthorised, 2));

using UserPropertyResultsPtr = std::shared_ptr<const IUserPropertyResults>;

class UserPropertyUpdateOperationCancellable
    : public AsyncOperationWithValueCancellable<UserPropertyResultsPtr, UserPropertyUpdateError> {
 protected:
  UserPropertyUpdateOperationCancellable() = default;
};

class UserPropertySyncOperationCancellable
    : public AsyncOperationWithValueCancellable<UserPropertyResultsPtr, UserPropertySyncError> {
 protected:
  UserPropertySyncOperationCancellable() = default;
};

class IUserPropertyService : public virtual IService {
 public:
  // Not yet started; none when the service cannot make one (no live-operations client).
  virtual std::shared_ptr<UserPropertyUpdateOperationCancellable> UpdateUserPropertiesAsync(
      std::optional<PropertyMap> defaultProperties, PropertyMap customProperties, bool recompute) = 0;
  virtual std::shared_ptr<UserPropertySyncOperationCancellable> SyncUserPropertiesAsync() = 0;
};

}  // namespace Quillarc::Framework::Services::UserProperty
