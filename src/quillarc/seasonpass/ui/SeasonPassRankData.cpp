/*
 * Turns a level into a picture: binding writes _currentLevel, Update notices the change, and
 * UpdateRankSprite looks up the level plus its offset in the config.
 */
#include "quillarc/seasonpass/ui/SeasonPassRankData.hpp"

#include <algorithm>

#include "kit/databinding/BindableMembers.hpp"

namespace Quillarc::UI::SeasonPass {

std::shared_ptr<Platform::Sprite> SeasonPassRankData::GetRankSprite(std::int32_t level) const {
  // Clamp needs an upper bound of at least 0, so an empty list leaves here. With 5 pictures, level
  // 7 gives index 4 and level -2 gives 0.
  if (_rankSprites.empty()) return nullptr;
  const auto index = std::clamp<std::int32_t>(level, 0, GetTotalRankSprite() - 1);
  return _rankSprites[static_cast<std::size_t>(index)];
}

void SeasonPassRankRetriever::RegisterBindableMembers() {
  using M = Tessarine::DataBinding::BindableMembers;
  M::Register<SeasonPassRankRetriever>(
      "SeasonPassRankRetriever",
      {M::Property("_currentLevel", &SeasonPassRankRetriever::CurrentLevel, &SeasonPassRankRetriever::SetCurrentLevel)});
}

void SeasonPassRankRetriever::UpdateRankSprite(std::int32_t level) {
  Platform::UI::Image* image = _rankImage.Get();
  if (image && _rankConfig) image->SetSprite(_rankConfig->GetRankSprite(level + _levelOffset));
}

// At most once a frame, and only on a change of the bound level.
void SeasonPassRankRetriever::Update() {
  // OnDisable resets previousLevel, so an unchanged level is drawn again after re-enabling.
  if (_currentLevel == -1 || _currentLevel == previousLevel) return;
  UpdateRankSprite(_currentLevel);
  previousLevel = _currentLevel;
}

}  // namespace Quillarc::UI::SeasonPass
