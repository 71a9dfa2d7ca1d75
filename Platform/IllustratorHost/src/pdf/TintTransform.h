// A Separation colour space's tint transform: the PDF function that maps a tint to the alternate
// colour space.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

namespace sim {

// The function's outputs at tint 1, which make the spot colour's alternate colour: a Type 2
// (exponential) or Type 4 (PostScript calculator) function, with its domain and range applied.
// None for another function type, a malformed function or one that does not give `outputs` values.
std::optional<std::vector<double>> FullTintOf(QPDFObjectHandle function, std::size_t outputs);

} // namespace sim
