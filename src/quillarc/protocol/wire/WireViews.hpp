#pragma once
// The read-only views through which callers read a message's collections. A view looks at
// the message's own storage (nothing is copied), so it is valid while the message lives; a
// field that was absent on the wire reads as an empty view.
//
// ListView<I> and MapView<I> hand out the elements as their interface I, which hides the
// concrete element class from callers outside the services layer.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Quillarc::Wire {

// A JSON object read as a map: its pairs in the order they arrived, keys unique.
template <typename V>
using OrderedMap = std::vector<std::pair<std::string, V>>;

// Elements of a list of messages, as their interface.
template <typename I>
class ListView {
 public:
  ListView() = default;
  template <typename T>
  explicit ListView(const std::vector<T>& items)
      : m_first(items.data()), m_size(items.size()), m_stride(sizeof(T)), m_cast(&Cast<T>) {}

  std::size_t size() const noexcept { return m_size; }
  bool empty() const noexcept { return m_size == 0; }
  const I& operator[](std::size_t index) const {
    return *m_cast(static_cast<const char*>(m_first) + index * m_stride);
  }

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = I;
    using difference_type = std::ptrdiff_t;
    using pointer = const I*;
    using reference = const I&;
    Iterator() = default;
    Iterator(const ListView* view, std::size_t index) : m_view(view), m_index(index) {}
    const I& operator*() const { return (*m_view)[m_index]; }
    const I* operator->() const { return &(*m_view)[m_index]; }
    Iterator& operator++() {
      ++m_index;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++m_index;
      return before;
    }
    bool operator==(const Iterator& other) const { return m_index == other.m_index; }

   private:
    const ListView* m_view = nullptr;
    std::size_t m_index = 0;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, m_size); }

 private:
  template <typename T>
  static const I* Cast(const void* element) {
    return static_cast<const I*>(static_cast<const T*>(element));
  }

  const void* m_first = nullptr;
  std::size_t m_size = 0;
  std::size_t m_stride = 0;
  const I* (*m_cast)(const void*) = nullptr;
};

// Pairs of a map of messages, values as their interface, in the map's order.
template <typename I>
class MapView {
 public:
  struct Entry {
    const std::string& key;
    const I& value;
  };

  MapView() = default;
  template <typename T>
  explicit MapView(const OrderedMap<T>& pairs)
      : m_first(pairs.data()),
        m_size(pairs.size()),
        m_stride(sizeof(std::pair<std::string, T>)),
        m_at(&At<T>) {}

  std::size_t size() const noexcept { return m_size; }
  bool empty() const noexcept { return m_size == 0; }
  Entry operator[](std::size_t index) const {
    return m_at(static_cast<const char*>(m_first) + index * m_stride);
  }
  // The value under `key`, or null.
  const I* Find(std::string_view key) const {
    for (std::size_t i = 0; i < m_size; ++i) {
      Entry entry = (*this)[i];
      if (entry.key == key) return &entry.value;
    }
    return nullptr;
  }

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const MapView* view, std::size_t index) : m_view(view), m_index(index) {}
    Entry operator*() const { return (*m_view)[m_index]; }
    Iterator& operator++() {
      ++m_index;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++m_index;
      return before;
    }
    bool operator==(const Iterator& other) const { return m_index == other.m_index; }

   private:
    const MapView* m_view = nullptr;
    std::size_t m_index = 0;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, m_size); }

 private:
  template <typename T>
  static Entry At(const void* pair) {
    const auto& p = *static_cast<const std::pair<std::string, T>*>(pair);
    return Entry{p.first, static_cast<const I&>(p.second)};
  }

  const void* m_first = nullptr;
  std::size_t m_size = 0;
  std::size_t m_stride = 0;
  Entry (*m_at)(const void*) = nullptr;
};

// --- views of stored fields; an absent field reads empty -----------------------------------

template <typename T>
std::span<const T> ViewOf(const std::optional<std::vector<T>>& stored) {
  return stored ? std::span<const T>(*stored) : std::span<const T>();
}

template <typename V>
const OrderedMap<V>& MapViewOf(const std::optional<OrderedMap<V>>& stored) {
  static const OrderedMap<V> empty;
  return stored ? *stored : empty;
}

template <typename I, typename T>
ListView<I> ListOf(const std::optional<std::vector<T>>& stored) {
  return stored ? ListView<I>(*stored) : ListView<I>();
}

template <typename I, typename T>
MapView<I> MapOf(const std::optional<OrderedMap<T>>& stored) {
  return stored ? MapView<I>(*stored) : MapView<I>();
}

template <typename I, typename T>
const I* NestedOf(const std::optional<T>& stored) {
  return stored ? static_cast<const I*>(&*stored) : nullptr;
}

}  // namespace Quillarc::Wire
