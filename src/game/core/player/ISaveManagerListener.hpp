/*
 * Declares callbacks that are each handed one record, with empty defaults so a listener overrides
 * only what it needs.
 */
#pragma once

namespace SKV::Managers {

class ISaveable;

class ISaveManagerListener {
 public:
  virtual ~ISaveManagerListener() = default;
  virtual void OnSaved(ISaveable* saveable) {}
  virtual void OnSaveFailed(ISaveable* saveable) {}
  virtual void OnLoaded(ISaveable* saveable) {}
  virtual void OnLoadFailed(ISaveable* saveable) {}
};

}  // namespace SKV::Managers
