#pragma once
// Templates kept by name, a later one replacing an earlier one of the same name: for the
// managers that build their objects from the template their configuration names.

#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/scenes/Template.hpp"

namespace Platform {

class TemplateList {
 public:
  void Register(Template added) {
    for (Template& t : m_templates)
      if (t.name() == added.name()) {
        t = std::move(added);
        return;
      }
    m_templates.push_back(std::move(added));
  }
  // Null for an empty name and for a name nobody registered.
  const Template* Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const Template& t : m_templates)
      if (t.name() == name) return &t;
    return nullptr;
  }
  void Clear() { m_templates.clear(); }

 private:
  std::vector<Template> m_templates;
};

}  // namespace Platform
