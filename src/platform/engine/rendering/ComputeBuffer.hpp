#pragma once
// ComputeBuffer: a graphics buffer of `count` elements of `stride` bytes that compute
// programs read. Headless it keeps its values as floats (every element the programs of
// this game use is one); a released buffer holds nothing and reads as empty.

#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

namespace Platform {

class ComputeBuffer {
 public:
  ComputeBuffer(int count, int stride) : m_count(count), m_stride(stride) {
    if (count <= 0 || stride <= 0) throw std::invalid_argument("A compute buffer needs a count and a stride above 0");
    if (stride != static_cast<int>(sizeof(float))) throw std::invalid_argument("Only four-byte elements are held");
    m_values.assign(static_cast<std::size_t>(count), 0.0f);
  }

  int count() const noexcept { return m_count; }
  int stride() const noexcept { return m_stride; }
  bool IsValid() const noexcept { return !m_released; }

  // More values than the buffer holds is an error, as on a GPU; fewer fill its start.
  void SetData(std::span<const float> values) {
    if (m_released) throw std::logic_error("The compute buffer was released");
    if (values.size() > m_values.size()) throw std::out_of_range("More values than the compute buffer holds");
    std::copy(values.begin(), values.end(), m_values.begin());
  }
  std::span<const float> values() const noexcept { return m_values; }

  void Release() noexcept {
    m_released = true;
    m_values.clear();
  }

 private:
  int m_count;
  int m_stride;
  bool m_released = false;
  std::vector<float> m_values;
};

}  // namespace Platform
