#pragma once

#include <QString>

namespace cashier::print_stress_parts {

// The stress dialog and its wrapper speak Uzbek only.
inline QString uz(const char* text) {
  return QString::fromUtf8(text);
}

inline constexpr const char* kTitle = "Printer stress-test";

}  // namespace cashier::print_stress_parts
