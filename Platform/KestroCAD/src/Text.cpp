/*
 * Turns UTF-8 bytes into UTF-16 and interface ids into readable names. The conversion decodes one
 * code point at a time and writes it as one unit or as a surrogate pair; malformed input never
 * stops it, since each failed attempt uses up one byte and gives one replacement character. The
 * name lookup searches a fixed table and falls back to printing the id.
 */
#include "Text.h"

#include <cstdio>
#include <utility>

#include "livelink/CadAutomation.h"

namespace kestrocad::detail {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The value of the well-formed sequence at bytes[pos], advancing pos past it; U+FFFD (advancing one
// byte) for anything else.
char32_t DecodeOne(std::string_view bytes, std::size_t& pos)
{
    // pos moves past the lead byte at once and past the rest only on success, so after a failure
    // decoding resumes at the very next byte and the caller's loop always advances.
    const auto lead = static_cast<unsigned char>(bytes[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    // C0 and C1 could only start overlong two-byte forms, and leads above F4 only values beyond
    // U+10FFFF, so they get length 0, as do stray continuation bytes.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || pos + length - 1 > bytes.size()) {
        return kReplacement;
    }
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For E2
    // 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 0; i + 1 < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by length, the smallest value that needs that many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong; ED A0 80 gives 0xD800, a surrogate, and is refused
    // too.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return kReplacement;
    }
    pos += length - 1;
    return value;
}

} // namespace

std::u16string FromUtf8(std::string_view bytes)
{
    std::u16string units;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const char32_t code = DecodeOne(bytes, pos);
        if (code < 0x10000) {
            units += static_cast<char16_t>(code);
        } else {
            // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower
            // ten, 0x200, give DE00.
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return units;
}

std::string InterfaceNameOf(REFIID iid)
{
    static const std::pair<const IID*, const char*> kNames[] = {
        {&IID_CadApplication, "CadApplication"},
        {&IID_CadApplicationInfo, "CadApplicationInfo"},
        {&IID_CadVersion, "CadVersion"},
        {&IID_CadDatabase, "CadDatabase"},
        {&IID_CadMasterToolSetting, "CadMasterToolSetting"},
        {&IID_CadDrawing, "CadDrawing"},
        {&IID_CadDrawingView, "CadDrawingView"},
        {&IID_CadLayers, "CadLayers"},
        {&IID_CadLayer, "CadLayer"},
        {&IID_CadEntities, "CadEntities"},
        {&IID_CadLayerContents, "CadLayerContents"},
        {&IID_CadLayerItems, "CadLayerItems"},
        {&IID_CadLayerItem, "CadLayerItem"},
        {&IID_CadEntity, "CadEntity"},
        {&IID_CadGraphicEntity, "CadGraphicEntity"},
        {&IID_CadGraphicSide, "CadGraphicSide"},
        {&IID_CadLayerPlacer, "CadLayerPlacer"},
        {&IID_CadGraphics, "CadGraphics"},
        {&IID_CadGraphic, "CadGraphic"},
        {&IID_CadSettingsFactory, "CadSettingsFactory"},
        {&IID_CadImportSettings, "CadImportSettings"},
        {&IID_CadPlacementOptions, "CadPlacementOptions"},
        {&IID_CadApplicationSetting, "CadApplicationSetting"},
        {&IID_Cad3DContents, "Cad3DContents"},
        {&IID_Cad3DItems, "Cad3DItems"},
        {&IID_Cad3DItem, "Cad3DItem"},
        {&IID_Cad3DContent, "Cad3DContent"},
        {&IID_Cad3DLayerReference, "Cad3DLayerReference"},
        {&IID_Cad3DOptions, "Cad3DOptions"},
        {&IID_Cad3DGraphicSettings, "Cad3DGraphicSettings"},
    };
    for (const auto& [known, name] : kNames) {
        if (IsEqualIID(*known, iid)) {
            return name;
        }
    }
    // The registry form takes 38 characters and the terminator one more, so 40 is enough.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", iid.Data1,
                  iid.Data2, iid.Data3, iid.Data4[0], iid.Data4[1], iid.Data4[2], iid.Data4[3], iid.Data4[4],
                  iid.Data4[5], iid.Data4[6], iid.Data4[7]);
    return text;
}

} // namespace kestrocad::detail
