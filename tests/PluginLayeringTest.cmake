# The layering check on a sample plug-in whose folders include upward in every form the compiler
# takes (quoted from the root, quoted relative to the including file, in angle brackets), beside
# includes that reach only downward or out of the plug-in:
#   cmake -DCHECK=PluginLayering.cmake -DPLUGIN=layering -P PluginLayeringTest.cmake
#
# Passes when the check fails naming exactly the upward includes.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DPLUGIN=${PLUGIN} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "The check let upward includes pass:\n${output}")
endif()
string(REGEX MATCHALL "[a-z]+/[A-Za-z]+\\.h: [^\n]*" named "${output}")
set(expected
    "base/Bottom.h: #include \"../shell/Beside.h\""
    "cadpdf/Middle.h: #include \"../panels/Panel.h\""
    "cadpdf/Middle.h: #include \"shell/Plugin.h\""
    "panels/Panel.h: #include <shell/Plugin.h>")
if(NOT named STREQUAL expected)
    list(JOIN expected "\n  " wanted)
    message(FATAL_ERROR "The check should name exactly:\n  ${wanted}\nIt said:\n${output}")
endif()
