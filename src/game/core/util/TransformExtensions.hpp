#pragma once

namespace Platform {
class Transform;
}

namespace SKV {

class TransformExtensions {
 public:
  // Last child first: detaches each child and destroys its object (at the end of the frame,
  // as every destruction is; detached at once, so the children are gone from t right away).
  static void DestroyAllChildren(Platform::Transform& t);
};

}  // namespace SKV
