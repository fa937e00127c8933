# Each calculator family stands on its own: a file under calculators/<family>/ may include
# calculators/common/, framework/, ui/, engine/ and settings/, but no other family's folder.
# What two families share goes to calculators/common/, which includes no family at all. Without
# this rule one family's change silently reaches into another's books.
#
# The top CMakeLists.txt runs the check at configure time over the source tree. It also runs as a
# script over any tree: cmake -DMERVOX_FAMILY_ROOT=<tree> -P calculators/FamilyIncludes.cmake

function(mervox_check_family_includes root)
  file(GLOB _files RELATIVE ${root} ${root}/calculators/*/*.h ${root}/calculators/*/*.cpp)
  set(_faults "")
  foreach(_f IN LISTS _files)
    string(REGEX MATCH "^calculators/([^/]+)/" _m "${_f}")
    set(_family ${CMAKE_MATCH_1})
    file(STRINGS ${root}/${_f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(_line IN LISTS _lines)
      # ".../calculators/<folder>/..." on any road, or "../<folder>/..." from the family's own.
      set(_to "")
      if(_line MATCHES "calculators/([^./\">][^/\">]*)/")
        set(_to ${CMAKE_MATCH_1})
      elseif(_line MATCHES "[\"<]\\.\\./([^./\">][^/\">]*)/")
        set(_to ${CMAKE_MATCH_1})
      endif()
      if(_to AND IS_DIRECTORY ${root}/calculators/${_to} AND NOT _to STREQUAL _family AND NOT _to STREQUAL "common")
        string(APPEND _faults "\n  ${_f}: ${_line}")
      endif()
    endforeach()
  endforeach()
  if(_faults)
    message(FATAL_ERROR "a calculator family includes another family's folder; move what they share to "
                        "calculators/common/:${_faults}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED MERVOX_FAMILY_ROOT)
  mervox_check_family_includes(${MERVOX_FAMILY_ROOT})
endif()
