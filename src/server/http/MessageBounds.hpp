#pragma once
// What a client may send the back-end in one message: parsing is iterative, but copying,
// comparing and writing a JSON value recurse, so a deeply nested one would take the stack
// with it. A message is measured on its text, before anything is built from it.

#include <cstddef>
#include <string_view>

namespace Server {

// Arrays and objects inside one another, counted outside strings.
inline constexpr int kMaxMessageDepth = 32;

// True when the text's arrays and objects nest no deeper than maxDepth. The text need not be
// valid JSON: the parser that reads it afterwards refuses what is malformed.
bool NestsWithin(std::string_view text, int maxDepth = kMaxMessageDepth) noexcept;

}  // namespace Server
