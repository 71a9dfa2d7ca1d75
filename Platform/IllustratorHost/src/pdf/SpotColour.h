// Spot colours as PDF files carry them: Separation colour spaces.
#pragma once

#include <optional>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "IllustratorHost/Host.h"

namespace sim {

// The spot colour of a Separation colour space: the colourant's name as the swatch name and the
// alternate colour at full tint, of the CMYK, RGB or Lab kind as the alternate space is DeviceCMYK,
// DeviceRGB or Lab. None for another colour space, another alternate space or a tint transform
// that cannot be evaluated.
std::optional<SwatchSpec> SpotColourOf(QPDFObjectHandle space);

// The Separation colour space of a spot swatch, with a Type 2 tint transform from no ink at tint 0
// to the swatch's colour at tint 1.
QPDFObjectHandle SeparationOf(QPDF& pdf, const SwatchSpec& swatch);

} // namespace sim
