#pragma once
// Base64 in its two alphabets: the standard one with padding (party data, wire bytes) and the
// URL-safe one without (web tokens). Decoding is strict: a character outside the alphabet,
// bad padding or stray bits give none.

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Net {

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

std::string Base64UrlEncode(std::string_view bytes);
// Accepts the padded form too.
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace Platform::Net
