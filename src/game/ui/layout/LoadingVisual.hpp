#pragma once
// A ring of dots that pulse in turn: the children sit evenly round the parent, starting at the
// right and going counter-clockwise, each swelling and brightening as a sine wave passes.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Image;
class RectTransform;
}  // namespace Platform::UI

namespace SKV {

class LoadingVisual : public Platform::Behaviour {
 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<Platform::Ref<Platform::UI::RectTransform>> m_rects;
  std::vector<Platform::Ref<Platform::UI::Image>> m_images;
};

}  // namespace SKV
