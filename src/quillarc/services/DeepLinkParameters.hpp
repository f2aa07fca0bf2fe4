#pragma once
// A link's query as the deep-link listeners read it: every parameter decoded, in the link's
// order, a name that the link repeats with each of its values. Looking a name up finds its
// first value, as a single-valued reader expects.

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Quillarc::Framework::Systems::DeepLink {

class DeepLinkParameters {
 public:
  using value_type = std::pair<std::string, std::string>;
  using const_iterator = std::vector<value_type>::const_iterator;

  DeepLinkParameters() = default;
  DeepLinkParameters(std::initializer_list<value_type> parameters) : m_parameters(parameters) {}
  explicit DeepLinkParameters(std::vector<value_type> parameters) : m_parameters(std::move(parameters)) {}

  const_iterator begin() const noexcept { return m_parameters.begin(); }
  const_iterator end() const noexcept { return m_parameters.end(); }
  bool empty() const noexcept { return m_parameters.empty(); }
  std::size_t size() const noexcept { return m_parameters.size(); }

  // The first parameter of that name, or end().
  const_iterator find(const std::string& name) const {
    for (auto it = m_parameters.begin(); it != m_parameters.end(); ++it)
      if (it->first == name) return it;
    return m_parameters.end();
  }
  std::size_t count(const std::string& name) const {
    std::size_t found = 0;
    for (const auto& parameter : m_parameters) found += parameter.first == name ? 1 : 0;
    return found;
  }
  // The first value of that name; throws std::out_of_range when the link has none.
  const std::string& at(const std::string& name) const {
    auto found = find(name);
    if (found == end()) throw std::out_of_range("no link parameter " + name);
    return found->second;
  }
  // Every value of that name, in the link's order.
  std::vector<std::string> Values(const std::string& name) const {
    std::vector<std::string> values;
    for (const auto& parameter : m_parameters)
      if (parameter.first == name) values.push_back(parameter.second);
    return values;
  }
  void Add(std::string name, std::string value) { m_parameters.emplace_back(std::move(name), std::move(value)); }

  bool operator==(const DeepLinkParameters&) const = default;

 private:
  std::vector<value_type> m_parameters;
};

}  // namespace Quillarc::Framework::Systems::DeepLink
