#pragma once
// JSON text written by hand where the JSON library is too slow for its size: an inventory's
// answer runs to tens of kilobytes, and it is quoted once more in the answer's envelope.

#include <string>
#include <string_view>

namespace Server {

// Appends `text` as a JSON string, byte for byte as the JSON library writes it (non-ASCII
// kept as it is); text that is no UTF-8 throws the library's error, as its writer would.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace Server
