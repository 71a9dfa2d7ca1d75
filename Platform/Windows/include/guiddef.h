// GUIDs in Windows' layout: interface ids (IID) and class ids (CLSID) are GUIDs.
#pragma once

#include <cstring>

#include "WTypes.h"

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    unsigned char Data4[8];
};
// The fields add up to 4 + 2 + 2 + 8 = 16 bytes, so there is no padding. IsEqualGUID compares raw
// memory and relies on that.
static_assert(sizeof(GUID) == 16);

using IID = GUID;
using CLSID = GUID;
using LPCLSID = CLSID*;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr CLSID CLSID_NULL = GUID_NULL;

inline bool IsEqualGUID(REFGUID a, REFGUID b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
inline bool IsEqualIID(REFIID a, REFIID b)
{
    return IsEqualGUID(a, b);
}
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b)
{
    return IsEqualGUID(a, b);
}
// IID and CLSID are aliases of GUID, so this one operator serves them as well.
inline bool operator==(REFGUID a, REFGUID b)
{
    return IsEqualGUID(a, b);
}
