#pragma once
// What the race reads of a node of the track's path graph.

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IPathNode {
 public:
  virtual ~IPathNode() = default;
  virtual Platform::Vector3 Position() const = 0;
  // The node on the start line.
  virtual bool FirstNode() const = 0;
  // The neighbour that best continues along dir; a shortcut only when canBoost is set. Null
  // when every neighbour was skipped.
  virtual IPathNode* GetNeighbourInDirection(Platform::Vector3 dir, bool canBoost) const = 0;
};

}  // namespace SKV
