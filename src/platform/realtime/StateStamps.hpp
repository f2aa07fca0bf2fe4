#pragma once
// Which parts of a state block may have changed since someone last looked. The block is cut
// into steps of WordDiff::kStep words; every write that changes a word stamps its step with
// the block's current epoch, and a reader that compares the block with a copy of its own
// takes a new epoch when it has done so. Next time it need only compare the steps stamped
// since: a step without a newer stamp holds the words it had then. Racers' blocks are a few
// hundred words, most of them quiet in any frame.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/realtime/WordDiff.hpp"

namespace Platform::Realtime {

class StateStamps {
 public:
  static constexpr std::size_t kStep = WordDiff::kStep;

  // A fresh block of `words` words: every step counts as written now. The epoch goes on
  // from where it was, so a reader of the block it replaces looks at all of it.
  void Reset(std::size_t words) { m_steps.assign((words + kStep - 1) / kStep, ++m_epoch); }
  void TouchAll() noexcept {
    for (std::uint64_t& step : m_steps) step = m_epoch;
  }
  // Words [from, from + count) were written.
  void Touch(std::size_t from, std::size_t count) noexcept {
    if (count == 0) return;
    const std::size_t last = (from + count - 1) / kStep;
    for (std::size_t step = from / kStep; step <= last && step < m_steps.size(); ++step) m_steps[step] = m_epoch;
  }

  // A reader has brought its copy up to date: what it gets back is the mark to pass to
  // Since next time. Writes from now on stamp at least that.
  std::uint64_t Look() noexcept { return ++m_epoch; }
  // Whether the step holding word `word` may have been written since the look that gave
  // `mark`. Words past the block count as written.
  bool Since(std::size_t word, std::uint64_t mark) const noexcept {
    const std::size_t step = word / kStep;
    return step >= m_steps.size() || m_steps[step] >= mark;
  }

 private:
  std::vector<std::uint64_t> m_steps;
  std::uint64_t m_epoch = 0;
};

}  // namespace Platform::Realtime
