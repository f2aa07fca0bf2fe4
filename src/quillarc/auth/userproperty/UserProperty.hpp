#pragma once

#include <string>
#include <utility>

#include "quillarc/auth/userproperty/UserPropertyContracts.hpp"

namespace Quillarc::Framework::Systems::UserProperty {

// One property value. An empty value at construction is a placeholder that waits for the
// server's stored value; any other value is dirty until the server accepts it.
class UserProperty final : public IUserProperty {
 public:
  explicit UserProperty(std::string value)
      : _value(std::move(value)), _isDirty(!_value.empty()), _isValid(true), _requiresSync(_value.empty()) {}

  const std::string& Value() const override { return _value; }
  void SetValue(std::string value) override {
    if (value == _value) return;
    _value = std::move(value);
    _isDirty = true;
    _requiresSync = false;
  }
  // A rejected key is never dirty again, so it is never resent.
  bool IsDirty() const override { return _isValid && _isDirty; }
  void SetIsDirty(bool dirty) override { _isDirty = dirty; }
  bool IsValid() const override { return _isValid; }
  void SetIsValid(bool valid) override { _isValid = valid; }
  bool RequiresSync() const override { return _isValid && !_isDirty && _requiresSync; }
  void SetRequiresSync(bool requiresSync) override { _requiresSync = requiresSync; }

 private:
  std::string _value;
  bool _isDirty;
  bool _isValid;
  bool _requiresSync;
};

}  // namespace Quillarc::Framework::Systems::UserProperty
