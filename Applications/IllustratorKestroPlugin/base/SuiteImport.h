// The suite tables: one row per host suite the plug-in acquires, naming the suite, its version and
// the global pointer that receives it, and the walks over such rows. SuiteAcquirer drives them.
// [main-thread]
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "AITypes.h"

struct SuiteImport {
    const char* name; // the suite's name as the host knows it; a null name ends a table
    ai_int32 version; // the version asked for; in a terminator row 0 or kOptionalSuitesMarker
    void* global;     // the suite pointer that receives the suite; a row without one is skipped
};
// The version keeps a pointer-sized slot, as the host's own tables lay it out.
static_assert(offsetof(SuiteImport, global) == 2 * sizeof(void*));

// A terminator row with this version is followed by optional rows, up to the next null name.
inline constexpr ai_int32 kOptionalSuitesMarker = MakeFourCharCode("OPTS");

template <typename Suite>
constexpr SuiteImport ImportSuite(const char* name, ai_int32 version, Suite** global)
{
    return {name, version, global};
}

// The suites the framework itself needs, walked by count.
extern const std::array<SuiteImport, 7> BasicSuiteTable;
// The suites the plug-in's own code needs, ended by a terminator row.
extern const std::array<SuiteImport, 20> ListedSuiteTable;

// The suite the row's global pointer holds, or null.
const void* HeldSuite(const SuiteImport& row) noexcept;

// Rows before the first null name.
ai_uint16 CountRows(const SuiteImport* rows) noexcept;

// Acquires every row that has a global, in order, through sSPBasic. The first failure stops the
// walk and is returned; the rows before it stay held.
SPErr AcquireRows(std::span<const SuiteImport> rows) noexcept;

// Releases every row whose suite is held, in order, and clears its pointer whatever the host
// answered. The first failure stops the walk and is returned; the rows after it stay held.
SPErr ReleaseRows(std::span<const SuiteImport> rows) noexcept;

// Acquires the optional rows not held yet. A row without a global ends the walk; a failure leaves
// the suite missing for the next try. Counts each new suite in `acquired`.
void AcquireOptionalRows(std::span<const SuiteImport> rows, ai_uint16& acquired) noexcept;

// Releases optional rows in order while `acquired` is above 0, counting it down once per row; the
// first failure stops the walk and is returned.
SPErr ReleaseOptionalRows(const SuiteImport* rows, ai_uint16& acquired) noexcept;
