/*
 * Decides by scheme whether a link opens, and turns an asset path into a file address.
 */
#include "quillarc/challenges/inbox/post/InboxLinks.hpp"

#include <algorithm>
#include <cctype>

#include "platform/engine/assets/Resources.hpp"

namespace Quillarc::Framework::Systems::Messaging {

namespace {

// The sizes are compared first because std::equal would otherwise read past a shorter b.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool InboxLinks::MayOpen(std::string_view url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string_view scheme = url.substr(0, colon);
  // Something after the scheme, and no control characters anywhere.
  if (url.size() == colon + 3) return false;
  // The cast keeps UTF-8 bytes from 0x80 up from counting as negative, and so as control
  // characters.
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return false;
  if (SameLetters(scheme, "https")) return true;
  return std::any_of(std::begin(kGameSchemes), std::end(kGameSchemes),
                     [&](std::string_view game) { return SameLetters(scheme, game); });
}

std::optional<std::string> InboxLinks::LocalAssetAddress(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // Leading slashes are gone by now; joined as an absolute path, the name would replace the root
  // instead of extending it.
  if (!Platform::Resources::IsValidName(path)) return std::nullopt;
  return "file://" + (Platform::Resources::Root() / std::string(path)).lexically_normal().string();
}

}  // namespace Quillarc::Framework::Systems::Messaging
