#include "game/race/ship/ShipMacros.hpp"

namespace SKV {

ShipInputFlags ShipMacros::InputFlags() const noexcept {
  ShipInputFlags flags;
  flags.LEFT_BOOST = LEFT_BOOST;
  flags.RIGHT_BOOST = RIGHT_BOOST;
  flags.BOTH_BOOST = BOTH_BOOST;
  flags.ANALOGUE_BOOST = ANALOGUE_BOOST;
  flags.BOOST_DOWN = BOOST_DOWN;
  flags.LEFT_DOWN = LEFT_DOWN;
  flags.RIGHT_DOWN = RIGHT_DOWN;
  flags.LEFT_STICK = LEFT_STICK;
  flags.RIGHT_STICK = RIGHT_STICK;
  return flags;
}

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
