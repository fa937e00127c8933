# The configure step's family rule (calculators/FamilyIncludes.cmake), run over small trees written
# here: an include of another family's folder is refused and each one named, however it is
# spelled; the family's own folder, calculators/common/ and the layers below are let through, and
# so is a commented-out include.
#   cmake -DCHECK=<calculators/FamilyIncludes.cmake> -DWORK=<scratch folder> -P FamilyIncludesTest.cmake

# Writes the files of a tree: pairs of (path under calculators/, text).
function(write_tree root)
  file(REMOVE_RECURSE ${root})
  set(_args ${ARGN})
  while(_args)
    list(POP_FRONT _args _path _text)
    file(WRITE ${root}/calculators/${_path} "${_text}\n")
  endwhile()
endfunction()

function(run_check root out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DMERVOX_FAMILY_ROOT=${root} -P ${CHECK}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  set(${out_rc} ${_rc} PARENT_SCOPE)
  set(${out_text} "${_out}" PARENT_SCOPE)
endfunction()

# Allowed in every tree.
set(_allowed
  supply/Pipe.h "#include \"calculators/common/Shared.h\"\n#include \"calculators/supply/Flow.h\"\n#include \"UnitTemplate.h\"\n#include \"../../framework/RowBuilder.h\""
  supply/Flow.h "#pragma once"
  fire/Hose.h "// #include \"calculators/supply/Pipe.h\""
  rain/Storm.h "#include \"Storm2.h\""
  common/Shared.h "#include \"calculators/common/Other.h\""
  common/Other.h "#include \"engine/ParamDict.h\"")

write_tree(${WORK}/clean ${_allowed})
run_check(${WORK}/clean _rc _out)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "a tree without a cross-family include was refused:\n${_out}")
endif()

write_tree(${WORK}/crossing ${_allowed}
  supply/Cross.cpp "#include \"calculators/fire/Hose.h\""
  fire/Pump.cpp "  #  include \"../rain/Storm.h\""
  rain/Gutter.h "#include <calculators/supply/Flow.h>"
  common/Leak.h "#include \"calculators/fire/Hose.h\""
  special/Tank.cpp "#include \"../../calculators/hotwater/Heater.h\""
  hotwater/Heater.h "#pragma once")
run_check(${WORK}/crossing _rc _out)
if(_rc EQUAL 0)
  message(FATAL_ERROR "a tree with cross-family includes was accepted:\n${_out}")
endif()
foreach(_fault "calculators/supply/Cross.cpp: #include \"calculators/fire/Hose.h\""
               "calculators/fire/Pump.cpp:   #  include \"../rain/Storm.h\""
               "calculators/rain/Gutter.h: #include <calculators/supply/Flow.h>"
               "calculators/common/Leak.h: #include \"calculators/fire/Hose.h\""
               "calculators/special/Tank.cpp: #include \"../../calculators/hotwater/Heater.h\"")
  string(FIND "${_out}" "${_fault}" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "the refusal does not name \"${_fault}\":\n${_out}")
  endif()
endforeach()
foreach(_fine supply/Pipe.h supply/Flow.h fire/Hose.h rain/Storm.h common/Shared.h common/Other.h)
  string(FIND "${_out}" "calculators/${_fine}:" _at)
  if(NOT _at EQUAL -1)
    message(FATAL_ERROR "the refusal names calculators/${_fine}, which includes nothing of another family:\n${_out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
