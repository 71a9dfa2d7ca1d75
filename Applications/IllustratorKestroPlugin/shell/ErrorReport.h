// The framework's error report: which host codes are never reported, and the report itself.
// [main-thread]
#pragma once

#include <array>

#include "AITypes.h"

// Codes that mean "stopped on purpose" or "nothing to report", never reported; ends with 0.
extern const std::array<ASErr, 18> SilentErrorCodes;

bool IsSilentError(ASErr code) noexcept;

// Needs no plug-in object. It shows nothing: the code still travels back to the host as the entry
// point's result, and the host is the one that tells the user.
void DefaultErrorReport(ASErr code) noexcept;
