/*
 * Builds the descriptor of IndexDataSource on first use, with Index as its one named value.
 */
#include "kit/databinding/IndexDataSource.hpp"

namespace Tessarine::DataBinding {

const DataSourceType& IndexDataSource::StaticType() {
  static const auto type = DataSourceType::Of<IndexDataSource>("IndexDataSource", {{"Index", &IndexDataSource::Index}});
  return type;
}

}  // namespace Tessarine::DataBinding
