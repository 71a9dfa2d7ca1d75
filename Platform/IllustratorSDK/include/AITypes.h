// Basic types of the host plug-in interface: result codes, handles, geometry and colour records.
// Every suite is a C table of function pointers; positions this plug-in does not call are reserved
// slots that the host may leave null.
#pragma once

#include <cstddef>
#include <cstdint>

using ai_int16 = std::int16_t;
using ai_int32 = std::int32_t;
using ai_uint16 = std::uint16_t;
using ai_uint32 = std::uint32_t;
using ai_int64 = std::int64_t;

using ASErr = ai_int32;
using AIErr = ai_int32;
using SPErr = ai_int32;
using ASBoolean = ai_int32; // 32-bit boolean, as the preference store keeps it
using AIBoolean = unsigned char;
using AIReal = double;
using ASUnicode = char16_t; // one UTF-16 code unit

// A four-character code packs its first character into the most significant byte.
constexpr ai_int32 MakeFourCharCode(const char (&c)[5])
{
    return static_cast<ai_int32>((static_cast<ai_uint32>(static_cast<unsigned char>(c[0])) << 24) |
                                 (static_cast<ai_uint32>(static_cast<unsigned char>(c[1])) << 16) |
                                 (static_cast<ai_uint32>(static_cast<unsigned char>(c[2])) << 8) |
                                 static_cast<ai_uint32>(static_cast<unsigned char>(c[3])));
}

constexpr ASErr kNoErr = 0;
constexpr ASErr kUnhandledMsgErr = MakeFourCharCode("!MSG");
constexpr ASErr kOutOfMemoryErr = MakeFourCharCode("!MEM");
constexpr ASErr kCantHappenErr = MakeFourCharCode("CANT");
constexpr ASErr kBadParameterErr = MakeFourCharCode("PARM");
constexpr ASErr kSuiteNotFoundErr = MakeFourCharCode("S!Fd");
constexpr ASErr kNoDocumentErr = MakeFourCharCode("DOC?");
constexpr ASErr kPurgedSomethingErr = MakeFourCharCode("pFls");
// The user cancelled a host dialog.
constexpr ASErr kCanceledErr = MakeFourCharCode("STOP");
// A file the host was asked to open: there is none at the path, or it is not in a format the host
// can read.
constexpr ASErr kFileNotFoundErr = MakeFourCharCode("FIL?");
constexpr ASErr kBadFileFormatErr = MakeFourCharCode("FMT?");

// Opaque handles. The host owns what they name; a caller disposes of the objects it was handed
// through the suite that made them.
using SPPluginRef = struct SPPlugin*;
using SPAccessRef = struct SPAccess*;
using AINotifierHandle = struct AINotifierOpaque*;
using AIAppContextHandle = struct AIAppContextOpaque*;
using AIMenuItemHandle = struct AIMenuItemOpaque*;
using AIMenuGroup = struct AIMenuGroupOpaque*;
using AIUnicodeStringHandle = struct AIUnicodeStringOpaque*;
using AIFilePathHandle = struct AIFilePathOpaque*;
using AIDocumentHandle = struct AIDocumentOpaque*;
using AIDocumentViewHandle = struct AIDocumentViewOpaque*;
using AIFileFormatHandle = struct AIFileFormatOpaque*;
using AILayerHandle = struct AILayerOpaque*;
using AIArtHandle = struct AIArtOpaque*;
using AIArtSet = struct AIArtSetOpaque*;
using AISwatchListRef = struct AISwatchListOpaque*;
using AISwatchRef = struct AISwatchOpaque*;
using AICustomColorHandle = struct AICustomColorOpaque*;
using AIArtboardListHandle = struct AIArtboardListOpaque*;
using AIArtboardPropertiesHandle = struct AIArtboardPropertiesOpaque*;

struct AIRealRect {
    AIReal left, top, right, bottom;
};

struct AIRealPoint {
    AIReal h, v;
};

// An affine transformation: x' = a x + c y + tx, y' = b x + d y + ty.
struct AIRealMatrix {
    AIReal a, b, c, d, tx, ty;
};

// Layer colour: three 16-bit components, 0 to 65535.
struct AIRGBColor {
    ai_uint16 red, green, blue;
};

struct AIFourColorStyle {
    AIReal cyan, magenta, yellow, black;
};

struct AIThreeColorStyle {
    AIReal red, green, blue;
};

struct AILabColorStyle {
    AIReal l, a, b;
};

enum AIColorTag : ai_int16 {
    kGrayColor = 0,
    kFourColor = 1,
    kPattern = 2,
    kCustomColor = 3,
    kGradient = 4,
    kThreeColor = 5,
    kNoneColor = 6,
};

struct AICustomColorStyle {
    AICustomColorHandle color;
    AIReal tint;
};

// A paint: process colour or a reference to a custom (spot) colour.
struct AIColor {
    AIColorTag kind;
    union {
        AIReal gray;
        AIFourColorStyle f;
        AIThreeColorStyle rgb;
        AICustomColorStyle c;
    } c;
};

enum AICustomColorTag : ai_int16 {
    kCustomFourColor = 0,
    kCustomThreeColor = 1,
    kCustomLabColor = 2,
};

struct AICustomColor {
    AICustomColorTag kind;
    union {
        AIFourColorStyle f;
        AIThreeColorStyle rgb;
        AILabColorStyle lab;
    } c;
    ai_int32 flag; // spot or global process
};

// Reserved slot in a suite table.
#define AI_RESERVED(n) void (*reserved##n)(void)

// Pins an operation to its position in its suite table.
#define AI_SLOT(Suite, member, n)                                                                            \
    static_assert(offsetof(Suite, member) == (n) * sizeof(void (*)(void)),                                   \
                  #Suite "::" #member " must sit at position " #n)
