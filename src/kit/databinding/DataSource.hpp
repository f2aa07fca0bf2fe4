#pragma once
// DataSource<T>: the base of a top-level data source, T being the deriving class itself
// (WalletDataSource : DataSource<WalletDataSource>). Instance() is the registry's one
// instance in the current engine, so a source made by a binding and one reached here share
// their values.

#include <typeinfo>

#include "kit/databinding/IDataSource.hpp"

namespace Tessarine::DataBinding {

template <typename T>
class DataSource : public IDataSource {
 public:
  // The current engine's source registered under T's short name, made on first use; null
  // when the name is not registered. Throws std::bad_cast when another class holds T's short
  // name. Looked up each time: every simulated device has its own.
  static T* Instance() {
    IDataSource::EnsureRegistered(T::StaticType());
    IDataSource* source = IDataSource::GetDataSource(T::StaticType().ShortName());
    if (!source) return nullptr;
    T* typed = dynamic_cast<T*>(source);
    if (!typed) throw std::bad_cast();
    return typed;
  }

 protected:
  DataSource() = default;
};

}  // namespace Tessarine::DataBinding
