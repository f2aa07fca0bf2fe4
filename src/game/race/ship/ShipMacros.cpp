#include "game/race/ship/ShipMacros.hpp"

namespace SKV {

std::string ShipMacros::GET_FLOAT_DATA(std::string& text) {
  std::string token;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\t' || c == ',') break;
    if (c != '"') token.push_back(c);
  }
  // The delimiter goes with the token; without one the whole text was the token.
  text.erase(0, i < text.size() ? i + 1 : i);
  return token;
}

}  // namespace SKV
