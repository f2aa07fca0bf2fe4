/*
 * Builds a timeline of items and plays it by moving each nested tween to its own local time. While
 * building, each placement goes through CanChange and updates m_duration, where Append lands, and
 * m_lastInsert, where Join lands. Startup then sorts the items, and Apply sends each step to
 * Forward or Backward. A callback's fired flag carries state between those two.
 */
#include "platform/engine/tween/SequenceCore.hpp"

#include <algorithm>
#include <cmath>

namespace Platform::Tweening {

bool SequenceCore::CanChange(const char* what) const {
  if (!IsActive()) {
    ReportError(std::string(what) + " was ignored: the sequence was killed");
    return false;
  }
  if (startupDone()) {
    ReportError(std::string(what) + " was ignored: the sequence has already started");
    return false;
  }
  if (IsNested()) {
    ReportError(std::string(what) +
                " was ignored: the sequence is nested in another, which has timed it already");
    return false;
  }
  return true;
}

// Changes the tween as well as measuring it: an endless one is cut to a single loop, since the
// timeline needs a finite length. A delay of 0.5 s and two loops of 1 s take 2.5 s.
double SequenceCore::NestLength(TweenCore& tween) {
  if (tween.loops() < 0) {
    ReportError("a tween with infinite loops plays once inside a sequence");
    tween.m_loops = 1;
  }
  return tween.delay() + tween.FullDuration();
}

bool SequenceCore::CanNest(const std::shared_ptr<TweenCore>& tween) const {
  if (!tween) {
    ReportError("an empty tween cannot be added to a sequence");
    return false;
  }
  if (!tween->IsActive()) {
    ReportError("a killed tween cannot be added to a sequence");
    return false;
  }
  if (tween->IsNested()) {
    ReportError("a tween can be nested in only one sequence");
    return false;
  }
  if (tween->startupDone() && tween->position() > 0.0) {
    ReportError("a tween that has already played cannot be added to a sequence");
    return false;
  }
  // Climbs through the parents, so a sequence is refused by itself and by anything nested inside
  // it at any depth.
  for (const TweenCore* p = this; p; p = p->m_parent)
    if (p == tween.get()) {
      ReportError("a sequence cannot be nested in itself");
      return false;
    }
  return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
  if (!CanChange("Insert") || !CanNest(tween)) return false;
  // The negated test also catches NaN; negative, NaN and infinite positions all become 0.
  if (!(at >= 0.0) || !std::isfinite(at)) at = 0.0;
  Item item;
  item.start = at;
  item.length = NestLength(*tween);
  item.tween = tween;
  tween->m_parent = this;
  m_items.push_back(std::move(item));
  m_lastInsert = at;
  // Grows only when the item ends after the current end: 1 s placed at 1.5 in a 2 s sequence makes
  // it 2.5 s.
  m_duration = std::max(m_duration, at + m_items.back().length);
  return true;
}

void SequenceCore::Shift(double seconds) {
  for (Item& item : m_items) item.start += seconds;
  m_duration += seconds;
  m_lastInsert = 0.0;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
  if (!CanChange("Prepend") || !CanNest(tween)) return false;
  // Makes room first. Shift has already added the length, so the Insert at 0 leaves the duration
  // unchanged.
  Shift(NestLength(*tween));
  return Insert(0.0, tween);
}

bool SequenceCore::AppendInterval(double seconds) {
  if (!CanChange("AppendInterval")) return false;
  // Join after an interval starts with the pause, not after it: with 2 s placed and a 0.5 s
  // interval, Join lands at 2 and Append at 2.5.
  m_lastInsert = m_duration;
  if (seconds > 0.0 && std::isfinite(seconds)) m_duration += seconds;
  return true;
}

bool SequenceCore::PrependInterval(double seconds) {
  if (!CanChange("PrependInterval")) return false;
  Shift(seconds > 0.0 && std::isfinite(seconds) ? seconds : 0.0);
  return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
  if (!CanChange("InsertCallback")) return false;
  if (!callback) return true;
  if (!(at >= 0.0) || !std::isfinite(at)) at = 0.0;
  Item item;
  item.start = at;
  item.callback = std::make_shared<const std::function<void()>>(std::move(callback));
  m_items.push_back(std::move(item));
  m_lastInsert = at;
  m_duration = std::max(m_duration, at);
  return true;
}

bool SequenceCore::PrependCallback(std::function<void()> callback) {
  if (!CanChange("PrependCallback")) return false;
  return InsertCallback(0.0, std::move(callback));
}

void SequenceCore::ReleaseResources() {
  TweenCore::ReleaseResources();
  for (Item& item : m_items)
    if (item.tween) item.tween->ReleaseResources();
  m_items.clear();
}

void SequenceCore::Startup() {
  // The sort must be stable: items with equal starts keep the order they were added in, which
  // decides whose value wins.
  std::stable_sort(m_items.begin(), m_items.end(),
                   [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::Apply(double from, double to, int /*loop*/, bool callbacks) {
  if (!IsLinear() && m_duration > 0.0) {
    // An eased sequence moves its timeline by the eased fraction.
    from = EaseAt(from) * m_duration;
    to = EaseAt(to) * m_duration;
  }
  // The direction is judged after easing, so an ease that dips, such as InBack, can run the
  // timeline backward while time advances.
  if (to >= from)
    Forward(from, to, callbacks);
  else
    Backward(from, to);
}

void SequenceCore::Forward(double from, double to, bool callbacks) {
  for (Item& item : m_items) {
    if (item.start > to) continue;
    if (item.callback) {
      if (item.fired) continue;
      // Marked even when callbacks are suppressed, so a callback skipped that way does not run on
      // a later forward step unless Backward re-arms it.
      item.fired = true;
      if (callbacks && !Fire(item.callback)) return;
      continue;
    }
    TweenCore& tween = *item.tween;
    if (!tween.IsActive()) continue;                                       // its target went away
    if (tween.IsComplete() && item.start + item.length <= from) continue;  // done before this span
    const double local = to - item.start - tween.delay();
    if (local < 0.0) continue;  // still in its own delay
    tween.GotoPosition(local, callbacks);
    // A nested callback may have ended this sequence; ReleaseResources empties m_items, so the
    // loop must not go on.
    if (!IsActive()) return;
  }
}

void SequenceCore::Backward(double from, double to) {
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
    Item& item = *it;
    if (item.callback) {
      // Re-arms callbacks at or after the new time, including one exactly on it.
      if (item.start >= to) item.fired = false;
      continue;
    }
    TweenCore& tween = *item.tween;
    if (!tween.IsActive() || !tween.startupDone()) continue;
    const double local = to - item.start - tween.delay();
    // At or before its start the tween is rewound, but only if it had moved. Otherwise it steps
    // back only when local is behind its position, so one that finished earlier stays put.
    if (local <= 0.0) {
      if (tween.position() > 0.0 || tween.IsComplete()) tween.RewindQuiet();
    } else if (local < tween.position()) {
      tween.GotoPosition(local, false);
    }
    if (!IsActive()) return;
  }
}

}  // namespace Platform::Tweening
