# Every calculator's files, named here: a file is built only into the target it is listed for.
# The formula routine (UnitNNNNNFunc) goes into the headless core, the form and its calculation
# book into mervox_calculators. A new calculator adds its line below, nothing else: the registry
# (RegisterAllPlugins) is written from that list. A new shared file adds itself to the lists at
# the top.

set(CALC_CORE_SOURCES
  calculators/drainage/PartlyFullPipeRoutine.h
  calculators/drainage/DrainageFlowRoutine.h calculators/drainage/DrainageFlowRoutine.cpp
  calculators/rain/StormFormula.h calculators/rain/StormFormula.cpp
  calculators/drainage/ModelSelection.h calculators/drainage/ModelSelection.cpp
  calculators/common/HydrantPipeRoutine.h
  calculators/supply/DesignFlowRoutine.h
  calculators/supply/OutflowRoutine.h
  calculators/supply/SupplyRoutine.h
  calculators/hotwater/HotWaterRoutine.h
  calculators/fire/OrificePlateRoutine.h
  calculators/fire/ThrottlePipeRoutine.h
  calculators/fire/PumpHeadRoutine.h
  calculators/common/FittingLengthRoutine.h
  calculators/special/InsulationRoutine.h calculators/special/InsulationRoutine.cpp
  calculators/fire/PressureMaintenanceRoutine.h)
set(CALC_FORM_SOURCES
  calculators/hotwater/HotWaterListForm.h calculators/hotwater/HotWaterListForm.cpp
  calculators/drainage/UnitDrainagePipeForm.h calculators/drainage/UnitDrainagePipeForm.cpp
  calculators/drainage/UnitDrainageFlowForm.h calculators/drainage/UnitDrainageFlowForm.cpp
  calculators/drainage/UnitModelSelectForm.h calculators/drainage/UnitModelSelectForm.cpp
  calculators/fire/UnitHydrantPipeForm.h calculators/fire/UnitHydrantPipeForm.cpp
  calculators/supply/UnitOutdoorPipeForm.h calculators/supply/UnitOutdoorPipeForm.cpp
  calculators/supply/UnitOutflowForm.h calculators/supply/UnitOutflowForm.cpp
  calculators/common/UnitRowListForm.h calculators/common/UnitRowListForm.cpp
  calculators/common/PipeSectionRows.h calculators/common/PipeSectionRows.cpp
  calculators/common/PipeCalcForm.h calculators/common/PipeCalcForm.cpp
  calculators/common/FixturePanel.h calculators/common/FixturePanel.cpp
  calculators/supply/UnitDesignFlowForm.h calculators/supply/UnitDesignFlowForm.cpp
  calculators/special/CheckOrder.h
  calculators/fire/UnitPipeModeForm.h calculators/fire/UnitPipeModeForm.cpp
  calculators/fire/UnitOrificePlateForm.h calculators/fire/UnitOrificePlateForm.cpp
  calculators/fire/UnitThrottlePipeForm.h calculators/fire/UnitThrottlePipeForm.cpp
  calculators/special/CulvertPanels.h calculators/special/CulvertPanels.cpp
  calculators/special/UnitInsulationForm.h calculators/special/UnitInsulationForm.cpp
  calculators/fire/UnitPumpHeadForm.h calculators/fire/UnitPumpHeadForm.cpp
  calculators/fire/UnitFittingLengthForm.h calculators/fire/UnitFittingLengthForm.cpp
  calculators/fire/UnitPressureMaintenanceForm.h calculators/fire/UnitPressureMaintenanceForm.cpp)
set(CALC_BOOKS)
# <folder>/<id> of every calculator, in the order of the list below.
set(CALC_UNITS)

# mervox_calculator(<folder> <id>): Unit<id>Func.h/.cpp into the core; Unit<id>.h/.cpp and the
# book Unit<id>.txt into the calculators.
macro(mervox_calculator folder id)
  list(APPEND CALC_UNITS ${folder}/${id})
  list(APPEND CALC_CORE_SOURCES calculators/${folder}/Unit${id}Func.h calculators/${folder}/Unit${id}Func.cpp)
  list(APPEND CALC_FORM_SOURCES calculators/${folder}/Unit${id}.h calculators/${folder}/Unit${id}.cpp)
  list(APPEND CALC_BOOKS calculators/${folder}/Unit${id}.txt)
endmacro()
# mervox_calculator_without_book(<folder> <id>): a calculator that writes its own book text or
# shares a twin's book.
macro(mervox_calculator_without_book folder id)
  list(APPEND CALC_UNITS ${folder}/${id})
  list(APPEND CALC_CORE_SOURCES calculators/${folder}/Unit${id}Func.h calculators/${folder}/Unit${id}Func.cpp)
  list(APPEND CALC_FORM_SOURCES calculators/${folder}/Unit${id}.h calculators/${folder}/Unit${id}.cpp)
endmacro()
# mervox_calculator_without_routine(<folder> <id>): a calculator whose form calls the library
# itself (no UnitNNNNNFunc).
macro(mervox_calculator_without_routine folder id)
  list(APPEND CALC_UNITS ${folder}/${id})
  list(APPEND CALC_FORM_SOURCES calculators/${folder}/Unit${id}.h calculators/${folder}/Unit${id}.cpp)
  list(APPEND CALC_BOOKS calculators/${folder}/Unit${id}.txt)
endmacro()

# Ascending id order: the registry calls them in this order.
mervox_calculator(supply 01001)
mervox_calculator(supply 01002)
mervox_calculator(supply 01003)
mervox_calculator(supply 01004)
mervox_calculator(supply 01005)
mervox_calculator(supply 01006)
mervox_calculator(supply 01007)
mervox_calculator(supply 01008)
mervox_calculator(supply 01009)
mervox_calculator(supply 01010)
mervox_calculator(supply 01011)
mervox_calculator(supply 01012)
mervox_calculator(supply 01013)
mervox_calculator(supply 01014)
mervox_calculator(supply 01015)
mervox_calculator(supply 01016)
mervox_calculator(hotwater 02001)
mervox_calculator(hotwater 02002)
mervox_calculator(hotwater 02003)
mervox_calculator(hotwater 02004)
mervox_calculator(hotwater 02005)
mervox_calculator(drainage 03001)
mervox_calculator(drainage 03002)
mervox_calculator(drainage 03003)
mervox_calculator(drainage 03004)
mervox_calculator(drainage 03005)
mervox_calculator(drainage 03006)
mervox_calculator(drainage 03007)
mervox_calculator(drainage 03008)
mervox_calculator(drainage 03009)
mervox_calculator(rain 04001)
mervox_calculator(rain 04002)
mervox_calculator(rain 04003)
mervox_calculator(fire 05001)
mervox_calculator(fire 05002)
mervox_calculator(fire 05003)
mervox_calculator(fire 05004)
mervox_calculator(fire 05005)
mervox_calculator(fire 05006)
mervox_calculator(fire 05007)
mervox_calculator(fire 05008)
mervox_calculator(fire 05009)
mervox_calculator(fire 05010)
mervox_calculator_without_book(fire 05011)  # its book is a fixed note
mervox_calculator(fire 05012)
mervox_calculator(fire 06001)
mervox_calculator(fire 06002)
mervox_calculator(fire 06003)
mervox_calculator(fire 06005)
mervox_calculator(fire 06006)
mervox_calculator_without_book(fire 06008)  # 5012's book, naming its own point
mervox_calculator(fire 07001)
mervox_calculator(fire 07002)
mervox_calculator(fire 07003)
mervox_calculator(fire 07005)
mervox_calculator_without_book(fire 07006)  # 6005's book
mervox_calculator_without_book(fire 07007)  # 6006's book
mervox_calculator(special 08001)
mervox_calculator(special 09001)
mervox_calculator(special 10001)
mervox_calculator(special 10002)
mervox_calculator(special 10003)
mervox_calculator(special 10004)
mervox_calculator(special 11001)
mervox_calculator(special 11002)
mervox_calculator(special 12001)
mervox_calculator(special 12002)
mervox_calculator(special 12003)
mervox_calculator(special 15001)
mervox_calculator(special 15002)
mervox_calculator(special 15003)
mervox_calculator_without_routine(special 60001)
mervox_calculator(special 60002)
mervox_calculator(special 60003)
mervox_calculator(special 60004)

# The registry: one explicit call per calculator, in the order of the list above. Refused here
# rather than at link time: an id out of order or twice, or a form that does not define its
# registration function.
set(MERVOX_PLUGIN_CALLS "")
set(_prev_id "")
foreach(_unit IN LISTS CALC_UNITS)
  get_filename_component(_id ${_unit} NAME)
  get_filename_component(_folder ${_unit} DIRECTORY)
  if(NOT _id MATCHES "^[0-9][0-9][0-9][0-9][0-9]$")
    message(FATAL_ERROR "calculator id ${_id} (${_unit}) is not five digits")
  endif()
  if(NOT _prev_id STREQUAL "" AND NOT _id STRGREATER _prev_id)
    message(FATAL_ERROR "calculator ${_id} follows ${_prev_id}: the list must be in ascending id order, each id once")
  endif()
  set(_form ${CMAKE_SOURCE_DIR}/calculators/${_folder}/Unit${_id}.cpp)
  file(STRINGS ${_form} _defines REGEX "^void RegisterUnit${_id}\\(\\)")
  if(NOT _defines)
    message(FATAL_ERROR "${_form} does not define void RegisterUnit${_id}()")
  endif()
  string(APPEND MERVOX_PLUGIN_CALLS "  MERVOX_PLUGIN(Unit${_id});\n")
  set(_prev_id ${_id})
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/calculators/Registry.cpp.in ${CMAKE_BINARY_DIR}/generated/Registry.cpp @ONLY)
list(APPEND CALC_FORM_SOURCES ${CMAKE_BINARY_DIR}/generated/Registry.cpp)
