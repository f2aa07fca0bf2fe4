/*
 * Headers live in one list in insertion order, and setting, removing and looking up all scan it
 * with the same case-blind comparison, so a name can occur more than once.
 */
#include "platform/net/HttpMessages.hpp"

#include <algorithm>
#include <cctype>

namespace Platform::Net {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  // Without the casts, a byte above 127 could reach tolower as a negative value, which is
  // undefined.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

void HttpHeaders::Set(std::string name, std::string value) {
  // Has to come before name is moved from; a replaced header ends up last in the list.
  Remove(name);
  m_entries.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::Add(std::string name, std::string value) {
  m_entries.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::Remove(std::string_view name) {
  std::erase_if(m_entries, [name](const Entry& e) { return EqualsIgnoreCase(e.first, name); });
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
  // Among duplicates the earliest added wins, returned as a copy.
  for (const auto& [key, value] : m_entries)
    if (EqualsIgnoreCase(key, name)) return value;
  return std::nullopt;
}

HttpResponse JsonResponse(int status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.headers.Set("Content-Type", "application/json");
  response.body = std::move(body);
  return response;
}

}  // namespace Platform::Net
