/*
 * Keeps the placeholder values, filtering names when they are set and escaping values when they
 * are read.
 */
#include "quillarc/challenges/inbox/post/InboxPlaceholders.hpp"

#include <algorithm>

namespace Quillarc::Framework::Systems::Messaging {

bool InboxPlaceholders::IsAllowed(std::string_view name) {
  return std::find(std::begin(kAllowed), std::end(kAllowed), name) != std::end(kAllowed);
}

void InboxPlaceholders::Set(std::string_view name, std::string value) {
  if (IsAllowed(name)) m_values.insert_or_assign(std::string(name), std::move(value));
}

void InboxPlaceholders::Clear(std::string_view name) {
  // Found first and erased by iterator, so the string_view needs no copy as a key.
  if (auto it = m_values.find(name); it != m_values.end()) m_values.erase(it);
}

std::string InboxPlaceholders::ValueFor(std::string_view name) const {
  auto it = m_values.find(name);
  if (it == m_values.end()) return {};
  std::string shown;
  for (char c : it->second) {
    // Each opening bracket is wrapped on its own, so a value that itself contains a closing
    // noparse tag cannot end the wrapping early.
    if (c == '<') shown += "<noparse><</noparse>";
    else shown += c;
  }
  return shown;
}

}  // namespace Quillarc::Framework::Systems::Messaging
