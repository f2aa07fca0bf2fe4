#pragma once
// DataBindingArrayChild: marks the root of an array template (and of every child that a
// DataBindingArray makes from it) and names the array value the template is made for.

#include <string>

#include "platform/engine/core/Behaviour.hpp"

namespace Tessarine::DataBinding {

class DataBindingArrayChild : public Platform::Behaviour {
 public:
  std::string m_dataPath;     // the array value's path
  std::string m_dataSubType;  // the element class this template is meant for

  bool SupportsSubType() const noexcept { return !m_dataSubType.empty(); }

  // The element number the child shows; a plain child has no use for it.
  virtual void SetIndex(int index) {}
};

}  // namespace Tessarine::DataBinding
