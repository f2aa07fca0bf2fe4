#pragma once
// TooltipDirectionImageMap: a tooltip's arrow image for each anchor direction. The pairs are
// set in the editor; the map is built from them on first use (pairs without an image skipped,
// a later pair for a direction replacing an earlier one) and again by RebuildMap.

#include <map>
#include <optional>
#include <vector>

#include "kit/uikit/tooltips/AnchorPosition.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Image;
}

namespace Tessarine::UIKit {

struct DirectionImagePair {
  AnchorPosition direction = AnchorPosition::TopLeft;
  Platform::Ref<Platform::UI::Image> image;
};

class TooltipDirectionImageMap {
 public:
  std::vector<DirectionImagePair> directionImagePairs;

  const std::map<AnchorPosition, Platform::Ref<Platform::UI::Image>>& ImageMap();
  Platform::UI::Image* GetImage(AnchorPosition direction);
  bool HasImage(AnchorPosition direction);
  // In the enumeration's order.
  std::vector<AnchorPosition> GetMissingDirections();
  void RebuildMap();

 private:
  std::optional<std::map<AnchorPosition, Platform::Ref<Platform::UI::Image>>> _imageMap;
};

}  // namespace Tessarine::UIKit
