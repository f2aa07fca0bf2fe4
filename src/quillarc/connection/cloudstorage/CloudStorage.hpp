#pragma once
// The per-user storage objects of one player, by collection and key: each is made once, on
// first request, and kept; Update drives their pending back-end writes. Whose objects are the
// local user's is asked of the active account (StorageObject::ActiveAccountOf the root's
// systems).

#include <map>
#include <memory>
#include <string>

#include "quillarc/connection/cloudstorage/NakamaStorageObject.hpp"

namespace Quillarc {

class CloudStorage {
 public:
  CloudStorage(Providers::HeroicLabs::HeroicLabsServiceProvider* provider, std::string userId,
               StorageObject::ActiveAccountLookup activeAccount)
      : _userId(std::move(userId)), _provider(provider), m_activeAccount(std::move(activeAccount)) {}

  StorageObject& GetStorageObject(const std::string& collection, const std::string& key);
  void Update();

 private:
  std::map<std::string, std::map<std::string, std::unique_ptr<StorageObject>>> _storageObjects;
  std::string _userId;
  Providers::HeroicLabs::HeroicLabsServiceProvider* _provider;
  StorageObject::ActiveAccountLookup m_activeAccount;
};

}  // namespace Quillarc
