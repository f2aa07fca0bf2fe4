#pragma once
// The waitable-instruction protocol: anything a routine can wait on by asking, once per
// frame, whether to keep waiting. The services layer's asynchronous operations derive
// from IWaitable; any other type with a `bool keepWaiting() const` works as well.

#include <concepts>

namespace Platform {

class IWaitable {
 public:
  virtual ~IWaitable() = default;
  virtual bool keepWaiting() const = 0;
};

template <typename T>
concept Waitable = requires(const T& waitable) {
  { waitable.keepWaiting() } -> std::convertible_to<bool>;
};

}  // namespace Platform
