#pragma once
// The device's account records, kept where the maker's other apps on the device see them.
// Besides the storage contract, the store learns which back-end environment is in use and,
// on platforms that have one, mirrors a legacy single active account id.

#include <optional>
#include <string>

#include "quillarc/framework/storage/IStorageService.hpp"

namespace Quillarc::Framework::Services::Authentication {

class ICrossAppAccountStorageService : public virtual Storage::IStorageService {
 public:
  // The name of the back-end environment in use; told once, at start-up.
  virtual void ChangeActiveServerKey(std::optional<std::string> serverKey) = 0;
  virtual bool SupportsLegacyAccountId() const = 0;
  virtual std::optional<std::string> GetLegacyAccountId() const = 0;
  // None clears it.
  virtual void SetLegacyAccountId(std::optional<std::string> id) = 0;
};

}  // namespace Quillarc::Framework::Services::Authentication
