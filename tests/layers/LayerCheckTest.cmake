# Shows the three layer guards refusing what they are there to refuse.
#
# A small project of one file per layer is built with the game's own
# cmake/Layers.cmake; a wrong include, an include the reader cannot see (made
# through a macro) and a call into a higher layer are planted in turn, and each
# must stop the build with its own message. Then the include check reads a
# scratch copy of the game's src/ with a wrong include planted in a real file.
#
# cmake -DSOURCE=<repository> -DSCRATCH=<folder> -DGENERATOR=<generator>
#       -DCXX=<compiler> -P LayerCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${SCRATCH})
set(project ${SCRATCH}/project)

# One small file per layer, each calling the layer below it.
function(write_source path text)
  file(WRITE ${project}/src/${path} "${text}\n")
endfunction()
write_source(engine/Ticks.h "#pragma once\nint engineTicks();")
write_source(engine/Ticks.cpp "#include \"engine/Ticks.h\"\nint engineTicks() { return 1; }")
foreach(layer platform services data board)
  write_source(${layer}/Step.cpp
               "#include \"engine/Ticks.h\"\nint ${layer}Ticks() { return engineTicks(); }")
endforeach()
write_source(screens/level/Page.h "#pragma once\nint pageTicks();")
write_source(screens/level/Page.cpp "#include \"screens/level/Page.h\"
#include \"engine/Ticks.h\"
int pageTicks() { return engineTicks(); }")
write_source(screens/home/Home.cpp "#include \"engine/Ticks.h\"\nint homeTicks() { return 2; }")
write_source(app/App.cpp "#include \"screens/level/Page.h\"\nint appTicks() { return pageTicks(); }")
file(WRITE ${project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(LayerScratch CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(${SOURCE}/cmake/Layers.cmake)
set(links)
foreach(layer \${TRICUBE_LAYERS})
  tricube_library(\${layer} DIRS \${layer} LINKS \${links})
  set(links \${layer})
endforeach()
tricube_layer_checks()
")

execute_process(
  COMMAND ${CMAKE_COMMAND} -G ${GENERATOR} -S ${project} -B ${SCRATCH}/build
          -DCMAKE_CXX_COMPILER=${CXX}
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the scratch project does not configure:\n${out}")
endif()

function(build expect_success why)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${SCRATCH}/build
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
  if(expect_success AND NOT result EQUAL 0)
    message(FATAL_ERROR "${why}: the build fails:\n${out}")
  endif()
  set(build_output "${out}" PARENT_SCOPE)
  set(build_result ${result} PARENT_SCOPE)
endfunction()

build(TRUE "the scratch project as written")

# Each case, split by "~": the file, the lines planted at its end ("<semi>" for a
# semicolon), and what the refusal says.
set(cases
  "board/Step.cpp~#include <screens/level/Page.h>~board may not include screens"
  "board/Step.cpp~#include \"../screens/level/Page.h\"~board may not include screens"
  "data/Step.cpp~#include \"app/App.h\"~data may not include app"
  "screens/home/Home.cpp~#include \"../level/Page.h\"~screens/home may not include screens/level"
  "board/Step.cpp~#define PAGE <screens/level/Page.h>\n#include PAGE~(No such file|not found)"
  "board/Step.cpp~int pageTicks()<semi>\nint boardCallsUp() { return pageTicks()<semi> }~undefined (reference|symbol).*pageTicks"
)
foreach(case ${cases})
  string(REPLACE "~" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 planted)
  list(GET parts 2 refusal)
  string(REPLACE "\\n" "\n" planted "${planted}")
  string(REPLACE "<semi>" ";" planted "${planted}")
  file(READ ${project}/src/${file} original)
  file(WRITE ${project}/src/${file} "${original}${planted}\n")
  build(FALSE "")
  file(WRITE ${project}/src/${file} "${original}")
  if(build_result EQUAL 0)
    message(FATAL_ERROR "planted in ${file}, the build still passes:\n${planted}")
  endif()
  if(NOT build_output MATCHES "${refusal}")
    message(FATAL_ERROR "planted in ${file}, the build fails without \"${refusal}\":\n"
                        "${build_output}")
  endif()
  message(STATUS "refused: ${file}: ${planted}")
endforeach()
build(TRUE "the scratch project with every plant taken out")

# The game's own tree, copied: it passes, and a planted include stops it.
file(COPY ${SOURCE}/src DESTINATION ${SCRATCH}/game)
set(check ${CMAKE_COMMAND} -DSRC=${SCRATCH}/game/src -DSTAMP=${SCRATCH}/game/stamp -P
          ${SOURCE}/cmake/CheckLayers.cmake)
execute_process(COMMAND ${check} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the game's own tree does not pass the check:\n${out}")
endif()
file(APPEND ${SCRATCH}/game/src/board/GameManager.cpp "#include <app/GameScene.h>\n")
execute_process(COMMAND ${check} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
if(result EQUAL 0 OR NOT out MATCHES "src/board/GameManager.cpp: board may not include app")
  message(FATAL_ERROR "a planted include in the game's tree is not refused:\n${out}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
