#pragma once

namespace SKV::Managers {

class SaveManager;

// A per-user record that writes itself as one string through the save manager and reads
// itself back. Each keeps its record key as a constant.
class ISaveable {
 public:
  virtual ~ISaveable() = default;
  // True when the record was stored.
  virtual bool Save(SaveManager& saveManager) = 0;
  // True when a usable record was applied.
  virtual bool Load(SaveManager& saveManager) = 0;
};

}  // namespace SKV::Managers
