#pragma once
// TweenerCore<T>: a tween of one value through a getter and a setter. The start value is read
// when the tween first plays (after its delay), so a tween appended to a sequence starts from
// wherever the tweens before it left the value.
//
// TweenValue<T> says how a value type moves: float, int (rounded half to even, as the
// original's), Vector2/3/4 and Color by start + change x eased fraction; Quaternion by an
// unclamped slerp (its relative end is start x end, and it has no Incremental loops).

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/tween/TweenCore.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Platform::Tweening {

template <typename T>
struct TweenValue {
  static constexpr bool kIncremental = true;
  static T Add(const T& a, const T& b) { return a + b; }
  static T Subtract(const T& a, const T& b) { return a - b; }
  static T Times(const T& change, float factor) { return change * factor; }
  static T At(const T& start, const T& change, const T& /*end*/, float fraction) {
    return start + change * fraction;
  }
};

template <>
struct TweenValue<int> {
  static constexpr bool kIncremental = true;
  static int Add(int a, int b) { return a + b; }
  static int Subtract(int a, int b) { return a - b; }
  static int Times(int change, float factor) {
    return static_cast<int>(std::nearbyint(static_cast<double>(change) * factor));
  }
  static int At(int start, int change, int /*end*/, float fraction) {
    return static_cast<int>(std::nearbyint(static_cast<double>(start) +
                                           static_cast<double>(change) * static_cast<double>(fraction)));
  }
};

template <>
struct TweenValue<Quaternion> {
  static constexpr bool kIncremental = false;
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
  static Quaternion Subtract(const Quaternion& a, const Quaternion& b) { return Quaternion::Inverse(b) * a; }
  static Quaternion Times(const Quaternion& change, float) { return change; }
  static Quaternion At(const Quaternion& start, const Quaternion&, const Quaternion& end, float fraction) {
    return Quaternion::SlerpUnclamped(start, end, fraction);
  }
};

template <typename T>
class TweenerCore final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  using Values = TweenValue<T>;

  TweenerCore(Getter getter, Setter setter, T endValue, float duration)
      : m_getter(std::move(getter)),
        m_setter(std::move(setter)),
        m_end(std::move(endValue)),
        m_duration(std::isfinite(duration) && duration > 0.0f ? duration : 0.0f) {}

  // The end value is the start plus the given end (read when the tween starts).
  void SetRelative(bool relative) { m_relative = relative; }

  // Plays from the given end (relative: the current value plus it) back to the current value,
  // which the value takes at once.
  void MakeFrom(bool relative) {
    if (!CanChangeStart("From")) return;
    const T current = m_getter();
    m_start = relative ? Values::Add(current, m_end) : m_end;
    m_end = current;
    m_fromSet = true;
    m_relative = false;
    m_setter(m_start);
  }
  // Plays from `from` (relative: the current value plus it) to the end value.
  void MakeFrom(const T& from, bool setImmediately, bool relative) {
    if (!CanChangeStart("From")) return;
    m_start = relative ? Values::Add(m_getter(), from) : from;
    m_fromSet = true;
    m_relative = false;
    if (setImmediately) m_setter(m_start);
  }

  // Adjusts the start and end once they are known (rotation modes use it).
  void SetStartAdjust(std::function<void(T& start, T& end)> adjust) { m_adjust = std::move(adjust); }

  void ReleaseResources() override {
    TweenCore::ReleaseResources();
    m_getter = nullptr;
    m_setter = nullptr;
    m_adjust = nullptr;
  }

  const T& startValue() const noexcept { return m_start; }
  const T& endValue() const noexcept { return m_end; }

 protected:
  double LoopDuration() const override { return m_duration; }

  void Startup() override {
    if (!m_fromSet) {
      m_start = m_getter();
      if (m_relative) m_end = Values::Add(m_start, m_end);
    }
    if (m_adjust) m_adjust(m_start, m_end);
    m_change = Values::Subtract(m_end, m_start);
  }

  void Apply(double /*from*/, double to, int loop, bool /*callbacks*/) override {
    const float fraction = EaseAt(to);
    if constexpr (Values::kIncremental) {
      if (loop > 0 && loopType() == LoopType::Incremental) {
        const T shift = Values::Times(m_change, static_cast<float>(loop));
        m_setter(Values::At(Values::Add(m_start, shift), m_change, Values::Add(m_end, shift), fraction));
        return;
      }
    }
    m_setter(Values::At(m_start, m_change, m_end, fraction));
  }

 private:
  bool CanChangeStart(const char* what) {
    if (!startupDone()) return true;
    ReportError(std::string(what) + " was ignored: the tween has already started");
    return false;
  }

  Getter m_getter;
  Setter m_setter;
  T m_start{};
  T m_end{};
  T m_change{};
  double m_duration;
  bool m_relative = false;
  bool m_fromSet = false;
  std::function<void(T&, T&)> m_adjust;
};

}  // namespace Platform::Tweening
