#pragma once
// A tutorial goal: a count to reach and how far the player has come.

#include <functional>
#include <memory>

namespace SKV::UI {

class Objective {
 public:
  int TargetProgress = 1;
  std::function<int()> GetProgress;

  static std::shared_ptr<Objective> Create(int target, std::function<int()> getProgress) {
    auto objective = std::make_shared<Objective>();
    objective->TargetProgress = target;
    objective->GetProgress = std::move(getProgress);
    return objective;
  }
  // A goal met once the test holds: target 1, progress 1 while it holds.
  static std::shared_ptr<Objective> Create(std::function<bool()> isComplete) {
    return Create(1, [isComplete = std::move(isComplete)] { return isComplete && isComplete() ? 1 : 0; });
  }
};

}  // namespace SKV::UI
