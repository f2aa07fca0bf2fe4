#pragma once
// What a client may send the back-end in one message: parsing is iterative, but copying,
// comparing and writing a JSON value recurse, so a deeply nested one would take the stack
// with it. A message is measured on its text, before anything is built from it.

#include <cstddef>
#include <string>
#include <string_view>

namespace Server {

// Arrays and objects inside one another, counted outside strings.
inline constexpr int kMaxMessageDepth = 32;

// True when the text's arrays and objects nest no deeper than maxDepth. The text need not be
// valid JSON: the parser that reads it afterwards refuses what is malformed.
bool NestsWithin(std::string_view text, int maxDepth = kMaxMessageDepth) noexcept;

// The request id ("cid") of a socket message's outermost object, read without building the
// message, so that a refusal of an oversized or overly nested one still reaches its request;
// empty when the text has none or is no JSON object.
std::string TopLevelCid(std::string_view text);

}  // namespace Server
