#pragma once

#include <string>

namespace core {

/// Appends a real as text: the shortest decimal that reads back to the same
/// value, in plain notation with ".0" on whole values, and in exponent notation
/// only from 1e21 up or below 1e-6 (12000.0, 0.1, 1e+21, 1e-7). Not-a-number and
/// the infinities give "NaN", "Infinity" and "-Infinity".
void appendRealText(std::string& out, double value);
std::string realText(double value);
/// The same without the ".0" of a whole value (3, 2.25, 6.5): how a size
/// reads in an address or beside a slider.
std::string plainRealText(double value);

}  // namespace core
