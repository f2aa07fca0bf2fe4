/*
 * Turns the editor's list of pairs into a cached map and answers lookups from it. Edits to the
 * list after the first lookup count only once RebuildMap has run.
 */
#include "kit/uikit/tooltips/TooltipDirectionImageMap.hpp"

#include "platform/engine/ui/Image.hpp"

namespace Tessarine::UIKit {

const std::map<AnchorPosition, Platform::Ref<Platform::UI::Image>>& TooltipDirectionImageMap::ImageMap() {
  if (!_imageMap) RebuildMap();
  return *_imageMap;
}

void TooltipDirectionImageMap::RebuildMap() {
  // Starts from an empty map, so directions dropped from the list do not linger.
  _imageMap.emplace();
  for (const DirectionImagePair& pair : directionImagePairs)
    if (pair.image) (*_imageMap)[pair.direction] = pair.image;
}

Platform::UI::Image* TooltipDirectionImageMap::GetImage(AnchorPosition direction) {
  const auto& map = ImageMap();
  auto found = map.find(direction);
  // An image destroyed since the map was built also gives null, so HasImage reports it as missing.
  return found == map.end() ? nullptr : found->second.Get();
}

bool TooltipDirectionImageMap::HasImage(AnchorPosition direction) { return GetImage(direction) != nullptr; }

std::vector<AnchorPosition> TooltipDirectionImageMap::GetMissingDirections() {
  std::vector<AnchorPosition> missing;
  for (const auto& entry : Platform::EnumEntries<AnchorPosition>())
    if (!HasImage(entry.value)) missing.push_back(entry.value);
  return missing;
}

}  // namespace Tessarine::UIKit
