/*
 * Looks a path up in a static map and splits it on a miss; map nodes never move, so references
 * handed out earlier survive later insertions.
 */
#include "kit/databinding/BindingPaths.hpp"

#include <map>

namespace Tessarine::DataBinding {

const BindingPaths::Parts& BindingPaths::Split(std::string_view path) {
  static std::map<std::string, Parts, std::less<>> s_pathCache;
  if (auto it = s_pathCache.find(path); it != s_pathCache.end()) return it->second;
  Parts parts;
  std::size_t start = 0;
  // "a//b" gives "a", "" and "b"; an empty path gives one empty part.
  while (true) {
    auto slash = path.find('/', start);
    parts.emplace_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return s_pathCache.emplace(std::string(path), std::move(parts)).first->second;
}

}  // namespace Tessarine::DataBinding
