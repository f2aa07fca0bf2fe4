#pragma once
// Pairs every definition of one kind with its visuals entry, by enumeration value. Made with
// the kind's definition list; a later definition of the same value replaces an earlier one.

#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace SKV {

class CosmeticVisualsBase {
 public:
  virtual ~CosmeticVisualsBase() = default;
};

// The visuals entry of one item: `details` is the record it stands for.
template <typename TCosmetic, typename TItem>
class CosmeticVisuals : public CosmeticVisualsBase {
 public:
  static_assert(std::is_enum_v<TCosmetic>);
  using Cosmetic = TCosmetic;
  using Item = TItem;
  std::shared_ptr<TItem> details;
};

template <typename TCosmetic, typename TVisual, typename TItem>
class ItemDefinitionLibrary {
 public:
  static_assert(std::is_enum_v<TCosmetic>);

  ItemDefinitionLibrary() = default;
  explicit ItemDefinitionLibrary(std::vector<std::shared_ptr<TItem>> items) : m_itemList(std::move(items)) {
    Initialize();
  }
  virtual ~ItemDefinitionLibrary() = default;

  void Initialize() {
    for (const auto& item : m_itemList) CreateVisualReference(item);
  }
  std::shared_ptr<TVisual> CreateVisualReference(const std::shared_ptr<TItem>& item) {
    if (!item) return nullptr;
    auto visual = std::make_shared<TVisual>();
    visual->details = item;
    m_visuals[item->type] = visual;
    return visual;
  }
  // The entry of that value, or null.
  std::shared_ptr<TVisual> GetVisual(TCosmetic value) const {
    const auto found = m_visuals.find(value);
    return found == m_visuals.end() ? nullptr : found->second;
  }
  // Nothing to release: the entries own no engine objects.
  void Dispose() {}

  const std::vector<std::shared_ptr<TItem>>& Items() const noexcept { return m_itemList; }

 private:
  std::vector<std::shared_ptr<TItem>> m_itemList;
  std::map<TCosmetic, std::shared_ptr<TVisual>> m_visuals;
};

}  // namespace SKV
