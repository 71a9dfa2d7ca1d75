# Names every string of the dictionary once, for the code: one constant per string element, named
# after the element without its leading "s", whose value is the element's number.
#   cmake -DSOURCE=Dictionary.xml -DOUTPUT=DictionaryString.h -P DictionaryNames.cmake
#
# Commented-out parts of the source name nothing, as they hold no string for the dictionary either.
cmake_minimum_required(VERSION 3.25)

file(READ "${SOURCE}" text)

# Drops every comment; CMake's expressions cannot stop at the first "-->" on their own.
set(uncommented "")
while(TRUE)
    string(FIND "${text}" "<!--" open)
    if(open EQUAL -1)
        string(APPEND uncommented "${text}")
        break()
    endif()
    string(SUBSTRING "${text}" 0 ${open} before)
    string(APPEND uncommented "${before}")
    string(SUBSTRING "${text}" ${open} -1 text)
    string(FIND "${text}" "-->" close)
    if(close EQUAL -1)
        message(FATAL_ERROR "${SOURCE}: a comment is not closed")
    endif()
    math(EXPR after "${close} + 3")
    string(SUBSTRING "${text}" ${after} -1 text)
endwhile()

string(REGEX MATCHALL "<s[A-Za-z0-9_]+ num=\"[0-9]+\">" elements "${uncommented}")
if(NOT elements)
    message(FATAL_ERROR "${SOURCE}: no string elements found")
endif()

set(constants "")
foreach(element IN LISTS elements)
    string(REGEX REPLACE "^<s([A-Za-z0-9_]+) num=\"([0-9]+)\">$" "\\1;\\2" parts "${element}")
    list(GET parts 0 name)
    list(GET parts 1 number)
    string(APPEND constants "inline constexpr ai_int32 ${name} = ${number};\n")
endforeach()

file(WRITE "${OUTPUT}.tmp"
"// Generated from Dictionary.xml by DictionaryNames.cmake; edit the source, not this file.
// The number of every dictionary string, named after its element without the leading \"s\".
#pragma once

#include \"AITypes.h\"

namespace DictionaryString {
${constants}} // namespace DictionaryString
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
