#pragma once
// DataSourceWait: a component waiting for a top-level data source that does not exist yet.
// It listens to IDataSource::OnDataSourceAdded once; when any source is made it stops
// listening and calls back, and the component tries again.

#include <functional>
#include <utility>

#include "kit/databinding/IDataSource.hpp"

namespace Tessarine::DataBinding {

class DataSourceWait {
 public:
  DataSourceWait() = default;
  DataSourceWait(const DataSourceWait&) = delete;
  DataSourceWait& operator=(const DataSourceWait&) = delete;
  ~DataSourceWait() { Cancel(); }

  void Begin(std::function<void()> retry) {
    Cancel();
    m_handle = IDataSource::OnDataSourceAdded().Add([this, retry = std::move(retry)](IDataSource&) {
      Cancel();
      retry();
    });
  }

  void Cancel() {
    if (m_handle) IDataSource::OnDataSourceAdded().Remove(m_handle);
    m_handle = {};
  }

  bool Waiting() const noexcept { return static_cast<bool>(m_handle); }

 private:
  Platform::EventHandle m_handle;
};

}  // namespace Tessarine::DataBinding
