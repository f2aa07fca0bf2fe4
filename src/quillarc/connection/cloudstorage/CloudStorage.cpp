/*
 * Creates storage objects on demand, all with the same user id and account lookup, and passes each
 * Update on to them.
 */
#include "quillarc/connection/cloudstorage/CloudStorage.hpp"

namespace Quillarc {

StorageObject& CloudStorage::GetStorageObject(const std::string& collection, const std::string& key) {
  auto& objects = _storageObjects[collection];
  auto& object = objects[key];
  // A new key starts as an empty pointer and is filled here; later calls return the same object.
  if (!object) object = std::make_unique<NakamaStorageObject>(_provider, collection, key, _userId, m_activeAccount);
  return *object;
}

void CloudStorage::Update() {
  for (auto& [collection, objects] : _storageObjects)
    for (auto& [key, object] : objects) object->Update();
}

}  // namespace Quillarc
