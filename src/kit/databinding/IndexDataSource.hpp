#pragma once
// IndexDataSource: an element source with one number. An array of them is the index
// source of an array binding: element k names which element of the bound array slot k
// shows.

#include "kit/databinding/DataValue.hpp"
#include "kit/databinding/IDataSource.hpp"

namespace Tessarine::DataBinding {

class IndexDataSource : public IDataSource {
 public:
  IndexDataSource() = default;
  explicit IndexDataSource(int index) { Index.SetValue(index); }

  DataValue<int> Index;

  static const DataSourceType& StaticType();
  const DataSourceType& GetDataSourceType() const override { return StaticType(); }
};

}  // namespace Tessarine::DataBinding
