/*
 * Formats printf-style lines and stamps them with the group's clock.
 */
#include "road/DevicePrinter.hpp"

#include <cstdarg>
#include <vector>

namespace Aerorig {

void DevicePrinter::Printf(const char* format, ...) const {
  if (!m_out) return;
  std::va_list args;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs its own copy.
  std::va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // One extra byte holds the terminator; a formatting error gives length 0.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  Print(text.data());
}

void DevicePrinter::Print(const std::string& line) const {
  if (m_out) std::fprintf(m_out, "[%7.2fs] %s\n", m_group.time(), line.c_str());
}

}  // namespace Aerorig
