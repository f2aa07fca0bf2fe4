#pragma once
// DataSource<T>: the base of a top-level data source, T being the deriving class itself
// (WalletDataSource : DataSource<WalletDataSource>). Instance() is the registry's one
// instance, so a source made by a binding and one reached here share their values.

#include <typeinfo>

#include "kit/databinding/IDataSource.hpp"

namespace Tessarine::DataBinding {

template <typename T>
class DataSource : public IDataSource {
 public:
  // The source registered under T's short name, made on first use; null when the name is
  // not registered. Throws std::bad_cast when another class holds T's short name.
  static T* Instance() {
    while (!s_instance) {
      IDataSource::EnsureRegistered(T::StaticType());
      IDataSource* source = IDataSource::GetDataSource(T::StaticType().ShortName());
      if (!source) return nullptr;
      T* typed = dynamic_cast<T*>(source);
      if (!typed) throw std::bad_cast();
      s_instance = typed;
    }
    return s_instance;
  }

 protected:
  DataSource() = default;

 private:
  static inline T* s_instance = nullptr;
};

}  // namespace Tessarine::DataBinding
