/*
 * Tells silent error codes from the others by searching a zero-terminated table; the default
 * report does nothing with its code.
 */
#include "shell/ErrorReport.h"

constinit const std::array<ASErr, 18> SilentErrorCodes = {
    MakeFourCharCode("FMT?"),
    MakeFourCharCode("RFSE"),
    MakeFourCharCode("AFTR"),
    MakeFourCharCode("VALD"),
    MakeFourCharCode("MOOT"),
    MakeFourCharCode("TRSH"),
    MakeFourCharCode("CHEK"),
    MakeFourCharCode("CHIT"),
    MakeFourCharCode("TLTK"),
    MakeFourCharCode("pFls"),
    MakeFourCharCode("S!Fd"),
    MakeFourCharCode("!Acq"),
    MakeFourCharCode("dsRP"),
    MakeFourCharCode("skpE"),
    MakeFourCharCode("DONE"),
    MakeFourCharCode("STOP"),
    361,
    0,
};

bool IsSilentError(ASErr code) noexcept
{
    // Zero ends the search, so it must stay last: a code placed after it would not be found, and
    // code 0 itself answers false.
    for (const ASErr* silent = SilentErrorCodes.data(); *silent != 0; ++silent) {
        if (*silent == code) {
            return true;
        }
    }
    return false;
}

void DefaultErrorReport(ASErr) noexcept {}
