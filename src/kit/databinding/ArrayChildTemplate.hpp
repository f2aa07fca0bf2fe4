#pragma once
// ArrayChildTemplate: what the original's editor references as a list's item template. A
// template whose root carries a DataBindingArrayChild (or a class derived from it, such as
// DataBindingArrayEntry) with the settings given here, which an array binding reads
// without building an instance.
//
//   auto row = ArrayChildTemplate::Make("CurrencyRow", "Wallet/FreeCurrency", [](GameObject& root) {
//     root.AddComponent<Label>();
//     root.AddComponent<DataBinding>("Label/text", "^/Amount");
//   });

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "kit/databinding/DataBindingArrayChild.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Tessarine::DataBinding {

class ArrayChildTemplate {
 public:
  using Builder = std::function<void(Platform::GameObject& root)>;

  template <typename Root = DataBindingArrayChild>
  static std::shared_ptr<const ArrayChildTemplate> Make(std::string name, std::string dataPath, Builder build = {},
                                                        std::string dataSubType = {}) {
    static_assert(std::is_base_of_v<DataBindingArrayChild, Root>, "a template's root is an array child");
    auto made = std::shared_ptr<ArrayChildTemplate>(new ArrayChildTemplate(name, dataPath, dataSubType));
    made->m_template = Platform::Template(
        std::move(name), [dataPath = std::move(dataPath), dataSubType = std::move(dataSubType),
                          build = std::move(build)](Platform::GameObject& root) {
          auto& child = root.AddComponent<Root>();
          child.m_dataPath = dataPath;
          child.m_dataSubType = dataSubType;
          if (build) build(root);
        });
    return made;
  }

  const std::string& name() const noexcept { return m_name; }
  // The settings of the root's DataBindingArrayChild.
  const std::string& DataPath() const noexcept { return m_path; }
  const std::string& DataSubType() const noexcept { return m_subType; }
  bool SupportsSubType() const noexcept { return !m_subType.empty(); }
  const Platform::Template& GetTemplate() const noexcept { return m_template; }

 private:
  ArrayChildTemplate(std::string name, std::string path, std::string subType)
      : m_name(std::move(name)), m_path(std::move(path)), m_subType(std::move(subType)) {}

  std::string m_name;
  std::string m_path;
  std::string m_subType;
  Platform::Template m_template;
};

}  // namespace Tessarine::DataBinding
