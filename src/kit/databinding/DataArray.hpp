#pragma once
// DataArray<T>: the array value of a data source, a shared list of element data sources of
// class T (or classes derived from it). Copies share the list, as copies of an array
// reference do, so boxing and handing it to bindings costs no allocation. The length is
// fixed; SetElement replaces an element in place without notifying anyone (array bindings
// notice a changed element class on their own), and an owner that wants its bindings to
// rebuild sets the array again. A default array is none (no list), unlike an empty one.
//
//   FreeCurrency.SetValue(DataArray<CurrencyDetails>({usd, gems}));

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tessarine::DataBinding {

class IDataSource;

using DataSourceList = std::vector<std::shared_ptr<IDataSource>>;

template <typename T>
class DataArray {
 public:
  using element_type = T;

  DataArray() noexcept = default;
  DataArray(std::nullptr_t) noexcept {}
  DataArray(std::vector<std::shared_ptr<T>> elements) : m_list(MakeList(elements)) {}
  DataArray(std::initializer_list<std::shared_ptr<T>> elements)
      : DataArray(std::vector<std::shared_ptr<T>>(elements)) {}

  // Wraps a list that holds T elements (or none) only.
  static DataArray FromList(std::shared_ptr<const DataSourceList> list) noexcept {
    DataArray array;
    array.m_list = std::const_pointer_cast<DataSourceList>(std::move(list));
    return array;
  }

  bool IsNull() const noexcept { return m_list == nullptr; }
  explicit operator bool() const noexcept { return m_list != nullptr; }
  std::size_t size() const noexcept { return m_list ? m_list->size() : 0; }
  bool empty() const noexcept { return size() == 0; }

  // Element i, or null when i is outside the array or the element is none.
  T* operator[](std::size_t i) const noexcept {
    return m_list && i < m_list->size() ? static_cast<T*>((*m_list)[i].get()) : nullptr;
  }
  std::shared_ptr<T> Element(std::size_t i) const noexcept {
    if (!m_list || i >= m_list->size()) return nullptr;
    return std::static_pointer_cast<T>((*m_list)[i]);
  }

  // Seen by every copy of the array. Out of range does nothing.
  void SetElement(std::size_t i, std::shared_ptr<T> element) const {
    if (m_list && i < m_list->size()) (*m_list)[i] = std::move(element);
  }

  std::shared_ptr<const DataSourceList> List() const noexcept { return m_list; }

  friend bool operator==(const DataArray& a, const DataArray& b) noexcept { return a.m_list == b.m_list; }

 private:
  static std::shared_ptr<DataSourceList> MakeList(const std::vector<std::shared_ptr<T>>& elements) {
    static_assert(std::is_base_of_v<IDataSource, T>, "arrays hold element data sources");
    auto list = std::make_shared<DataSourceList>();
    list->reserve(elements.size());
    for (const auto& element : elements) list->push_back(element);
    return list;
  }

  std::shared_ptr<DataSourceList> m_list;
};

}  // namespace Tessarine::DataBinding
