#pragma once
// The garage's tiles, made once per run and kept in poolers that outlive the garage screen:
// one tile per definition of the pooler's kind, the tile's value being the definition's
// position in its list. The screen borrows a pooler's tiles into its tab's grid, sorted, and
// hands them back inactive.

#include <vector>

#include "game/menus/cosmetics/IGaragePoolers.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV::UI {
class GarageOptionUI;
}

namespace SKV {

class GarageContentPooler : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(SortingOrder, std::int32_t, (LowestRarityFirst, 0), (LowestRarityLast, 1), (NewestUnlocked, 2),
                      (NormalBeforeVariants, 3), (EndOfSortingOrder, 4));

  SortingOrder m_sortingOrder = SortingOrder::LowestRarityFirst;
  Platform::Template m_optionTemplate;

  const std::vector<UI::GarageOptionUI*>& Options() const noexcept { return m_options; }
  void SortContent();
  virtual void ParentToContent(Platform::Transform* content);
  void ParentToPooler();

 protected:
  void Start() override { SpawnOptions(); }
  virtual void SpawnOptions() = 0;
  // Clones the template under the pooler once per index.
  void SpawnPooledOptions(std::size_t count);
  virtual void InitOption(UI::GarageOptionUI& option, int index) = 0;

  std::vector<UI::GarageOptionUI*> m_options;
};

class GarageContentPooler_Characters final : public GarageContentPooler {
 protected:
  void SpawnOptions() override;
  void InitOption(UI::GarageOptionUI& option, int index) override;
};
class GarageContentPooler_Ships final : public GarageContentPooler {
 protected:
  void SpawnOptions() override;
  void InitOption(UI::GarageOptionUI& option, int index) override;
};
class GarageContentPooler_Trails final : public GarageContentPooler {
 protected:
  void SpawnOptions() override;
  void InitOption(UI::GarageOptionUI& option, int index) override;
};
class GarageContentPooler_Emotes final : public GarageContentPooler {
 protected:
  void SpawnOptions() override;
  void InitOption(UI::GarageOptionUI& option, int index) override;
};

// The crate view's pooler: it makes no tiles of its own; the crates it holds go under the
// grid of locked or of unlocked ones, by whether each is unlocked.
class GarageContentPooler_Crates final : public GarageContentPooler {
 public:
  using GarageContentPooler::ParentToContent;
  void ParentToContent(Platform::Transform* lockedContent, Platform::Transform* unlockedContent);

 protected:
  void SpawnOptions() override {}
  void InitOption(UI::GarageOptionUI&, int) override {}
};

// The five poolers of the garage, made once with the cosmetic manager.
class GaragePoolers final : public Platform::Behaviour, public IGaragePoolers {
 public:
  Platform::Ref<GarageContentPooler> GarageContent_Ships, GarageContent_Trails, GarageContent_Characters,
      GarageContent_Emotes, GarageContent_Crates;
  void ReturnToPooler() override;
};

}  // namespace SKV
