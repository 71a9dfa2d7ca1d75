// The PostScript calculator of PDF Type 4 functions: a program in braces over numbers and booleans.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace sim {

// Runs the program with the inputs on its stack and gives the stack it leaves, bottom first. None
// when the program is not well formed, uses an operator the calculator lacks, leaves a boolean,
// underflows the stack or grows it beyond the 100 entries a PDF consumer must allow.
std::optional<std::vector<double>> RunCalculator(std::string_view program, const std::vector<double>& inputs);

} // namespace sim
