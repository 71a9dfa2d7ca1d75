# Turns the readable dictionary source into the one-line text the plug-in embeds, as a C++ byte array.
#   cmake -DSOURCE=Dictionary.xml -DOUTPUT=DictionaryXmlText.cpp -P EmbedDictionary.cmake
#
# The source keeps one element per line; the embedded text has no line breaks between elements, so
# every line break of the source is dropped. The line breaks that belong inside a text are written
# "&#10;" in the source and become LF here; the embedded text carries no other reference. The
# registered sign is written as UTF-8 in the source and stored as the single byte 0xAE, because the
# texts that hold it reach the host in the platform code page, where 0xAE is that sign.
#
# The work runs on hex byte tokens ("0xNN,") so that no byte is taken for CMake syntax.
cmake_minimum_required(VERSION 3.25)

file(READ "${SOURCE}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")

if(bytes MATCHES "0x0d,")
    message(FATAL_ERROR "${SOURCE}: carriage return found; the source must use LF line ends")
endif()
if(bytes MATCHES "^0xef,0xbb,0xbf,")
    message(FATAL_ERROR "${SOURCE}: byte-order mark found; the embedded text has none")
endif()

string(REPLACE "0x0a," "" bytes "${bytes}")
string(REPLACE "0x26,0x23,0x31,0x30,0x3b," "0x0a," bytes "${bytes}")
string(REPLACE "0xc2,0xae," "0xae," bytes "${bytes}")

if(bytes MATCHES "0x26,")
    message(FATAL_ERROR "${SOURCE}: '&' other than '&#10;' found; the embedded text uses no references")
endif()

# Sixteen bytes a line keeps the generated file readable.
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")

file(WRITE "${OUTPUT}.tmp"
"// Generated from Dictionary.xml by EmbedDictionary.cmake; edit the source, not this file.
#include \"strings/DictionaryXmlText.h\"

namespace {
const unsigned char kDictionaryBytes[] = {
    ${bytes}
};
}  // namespace

std::string_view DictionaryXmlText()
{
    return {reinterpret_cast<const char*>(kDictionaryBytes), sizeof kDictionaryBytes};
}
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
