#pragma once
// The season's rank pictures, one per level, and the component that shows the picture of a
// bound level, refreshed only when that level changes.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Image.hpp"

namespace Quillarc::UI::SeasonPass {

struct SeasonPassRankData {
  std::vector<std::shared_ptr<Platform::Sprite>> _rankSprites;

  // The picture at that index, held to the first and the last.
  std::shared_ptr<Platform::Sprite> GetRankSprite(std::int32_t level) const;
  std::int32_t GetTotalRankSprite() const { return static_cast<std::int32_t>(_rankSprites.size()); }
};

class SeasonPassRankRetriever final : public Platform::Behaviour {
 public:
  // --- editor-set ---
  std::shared_ptr<const SeasonPassRankData> _rankConfig;
  Platform::Ref<Platform::UI::Image> _rankImage;
  std::int32_t _levelOffset = 0;

  // Set by binding; -1: no level.
  std::int32_t CurrentLevel() const { return _currentLevel; }
  void SetCurrentLevel(std::int32_t level) { _currentLevel = level; }
  void UpdateRankSprite(std::int32_t level);

  static void RegisterBindableMembers();

 protected:
  void Update() override;
  void OnDisable() override { previousLevel = -1; }

 private:
  std::int32_t _currentLevel = -1;
  std::int32_t previousLevel = -1;
};

}  // namespace Quillarc::UI::SeasonPass
