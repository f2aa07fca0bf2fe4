#pragma once
// BindingPaths: binding paths split at every "/" (empty parts stay in place), cached by
// their text for the whole run: the items of a list share their paths, so a new item
// splits nothing.

#include <string>
#include <string_view>
#include <vector>

namespace Tessarine::DataBinding {

class BindingPaths {
 public:
  using Parts = std::vector<std::string>;

  // The parts of `path`; the reference stays valid for the whole run.
  static const Parts& Split(std::string_view path);
};

}  // namespace Tessarine::DataBinding
