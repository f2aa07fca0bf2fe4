#pragma once
// The maker's device services: the encrypted device storage, and the cross-app account
// storage on top of it. The services root makes it first of its providers, so the others
// find the storage while they start.

#include <filesystem>
#include <memory>
#include <string>

#include "quillarc/connection/storage/AndroidCrossAppAccountStorageService.hpp"
#include "quillarc/connection/storage/AndroidStorageService.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"

namespace Quillarc::Providers::Tessarine {

class TessarineServiceProvider final : public Framework::Services::ServiceProviderBase {
 public:
  // The engine's persistent data folder unless another is given.
  explicit TessarineServiceProvider(std::filesystem::path persistentDataPath = {});

  std::string Name() const override { return "Tessarine"; }
};

}  // namespace Quillarc::Providers::Tessarine
