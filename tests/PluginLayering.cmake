# Each folder of the plug-in includes only itself and the folders below it:
#   cmake -DPLUGIN=Applications/IllustratorKestroPlugin -P PluginLayering.cmake
#
# Fails, naming every include that reaches upward, in whatever form the compiler takes it (quoted from
# the plug-in's root or relative to the including file, or in angle brackets), and every folder that
# has no place in the order.
cmake_minimum_required(VERSION 3.25)

# Top first.
set(order shell panels livelink cadpdf strings base resources)

get_filename_component(PLUGIN "${PLUGIN}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE "${PLUGIN}" "${PLUGIN}/*.h" "${PLUGIN}/*.cpp")
if(NOT sources)
    message(FATAL_ERROR "${PLUGIN}: no sources found")
endif()
set(faults "")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    list(FIND order "${folder}" rank)
    if(rank EQUAL -1)
        string(APPEND faults "\n  ${source}: the folder ${folder}/ has no place in the order")
        continue()
    endif()
    get_filename_component(sourceFolder "${source}" DIRECTORY)
    file(STRINGS "${PLUGIN}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">].*$" "\\1;\\2" include "${line}")
        list(GET include 0 form)
        list(GET include 1 named)
        # Where the compiler finds it: a quoted name beside the including file first, then every
        # name under the plug-in's root. A name that leaves the plug-in (../..) or has no folder
        # is not the plug-in's.
        set(resolved "")
        if(form STREQUAL "\"")
            cmake_path(SET beside NORMALIZE "${sourceFolder}/${named}")
            if(EXISTS "${PLUGIN}/${beside}")
                set(resolved "${beside}")
            endif()
        endif()
        if(NOT resolved)
            cmake_path(SET resolved NORMALIZE "${named}")
        endif()
        if(NOT resolved MATCHES "^([^/]+)/")
            continue()
        endif()
        list(FIND order "${CMAKE_MATCH_1}" targetRank)
        if(NOT targetRank EQUAL -1 AND targetRank LESS rank)
            string(APPEND faults "\n  ${source}: ${line}")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN order ", " shown)
    message(FATAL_ERROR "Against the order ${shown}:${faults}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files include only downward")
