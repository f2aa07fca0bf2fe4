#pragma once
// Marks, in the original's editor, the text field that holds an index-source path. Array
// bindings compare that field with s_noneString at run time.

#include <string_view>

namespace Tessarine::DataBinding {

struct ArrayIndexSourceAttribute {
  static constexpr std::string_view s_noneString = "<none>";
};

}  // namespace Tessarine::DataBinding
