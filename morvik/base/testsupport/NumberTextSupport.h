#pragma once
// Test helpers for the texts of numbers that the writers produce.

#include <cmath>
#include <string>

namespace morvik::test {

// One unit in the last digit of a number's text: 1.235E-38 gives 1E-41,
// 0.00123 gives 1E-5, 1234568. gives 1.
inline double LastDigitUnit(const std::string& text) {
    const std::size_t e = text.find_first_of("Ee");
    const std::string mantissa = text.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    const int decimals = static_cast<int>(mantissa.size() - mantissa.find('.') - 1);
    return std::pow(10.0, exponent - decimals);
}

}  // namespace morvik::test
