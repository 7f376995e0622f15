# The game's layers, each one library built from its folder of src/ and
# linked to the layer below it:
#   engine < platform < services < data < board < screens < app
# Three guards keep the order: cmake/CheckLayers.cmake reads every include
# before anything compiles, each layer is compiled with only the include
# folders of its own layer and those below, and each links alone.
# The layer-check test (tests/layers/) builds a small project with this file.

# Files in a web/ folder belong to the browser build: each takes the place of
# the file of the same name in the folder above it (the desktop's libcurl
# client, its threads, its stand-in server), and the desktop build leaves
# them out. The browser's main() is the executable's own.
function(tricube_pick_sources list_var)
  set(picked)
  set(replaced)
  foreach(file ${${list_var}})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${file})
    if(NOT relative MATCHES "(^|/)web/")
      list(APPEND picked ${file})
    elseif(EMSCRIPTEN AND NOT relative STREQUAL "app/web/main.cpp")
      list(APPEND picked ${file})
      string(REGEX REPLACE "/web/([^/]+)$" "/\\1" twin ${file})
      list(APPEND replaced ${twin})
    endif()
  endforeach()
  if(replaced)
    list(REMOVE_ITEM picked ${replaced})
  endif()
  set(${list_var} ${picked} PARENT_SCOPE)
endfunction()

# The layers from the bottom up; each library is named after its folder.
set(TRICUBE_LAYERS engine platform services data board screens app)
set(TRICUBE_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)

# The include folder a layer is compiled with: a folder of links to its own
# folder of src/ and those of the layers below it, so that an include of a
# higher layer finds no file, whatever form it takes.
function(tricube_layer_includes layer out_var)
  set(tree ${CMAKE_BINARY_DIR}/layer_include/${layer})
  foreach(below ${TRICUBE_LAYERS})
    if(NOT EXISTS ${tree}/${below})
      file(MAKE_DIRECTORY ${tree})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${below} ${tree}/${below} SYMBOLIC)
    endif()
    if(below STREQUAL layer)
      break()
    endif()
  endforeach()
  set(${out_var} ${tree} PARENT_SCOPE)
endfunction()

# Each layer is one library built from every source file in its folders.
function(tricube_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  tricube_pick_sources(sources)
  if(NOT sources)
    # A layer with no code yet still links.
    file(WRITE ${CMAKE_BINARY_DIR}/empty_${name}.cpp "")
    set(sources ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  tricube_layer_includes(${name} include_tree)
  target_include_directories(${name} PUBLIC ${include_tree})
  target_compile_options(${name} PRIVATE ${TRICUBE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# The layer order is checked on every build, before anything compiles, and
# each layer links alone.
function(tricube_layer_checks)
  file(GLOB_RECURSE layered_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h
       ${CMAKE_SOURCE_DIR}/src/*.cpp)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/layers.stamp
    COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -DSTAMP=${CMAKE_BINARY_DIR}/layers.stamp
            -P ${TRICUBE_LAYER_CHECK}
    DEPENDS ${layered_sources} ${TRICUBE_LAYER_CHECK}
    COMMENT "Checking includes against the layer order")
  add_custom_target(layer_check DEPENDS ${CMAKE_BINARY_DIR}/layers.stamp)
  foreach(layer ${TRICUBE_LAYERS})
    add_dependencies(${layer} layer_check)
  endforeach()

  # Each layer also links alone, with only the layers below it: every object of
  # the layer goes into a shared object that may leave no symbol undefined, so a
  # call into a higher layer fails to link even where no include shows it.
  # (The sanitizer and fuzz builds leave this to the normal one: their runtime
  # resolves only in executables. The browser build links no shared objects.)
  if(NOT TRICUBE_SANITIZE AND NOT TRICUBE_FUZZ AND NOT EMSCRIPTEN)
    file(WRITE ${CMAKE_BINARY_DIR}/layer_link_check.cpp "")
    foreach(layer ${TRICUBE_LAYERS})
      add_library(layer_link_${layer} SHARED ${CMAKE_BINARY_DIR}/layer_link_check.cpp)
      target_link_libraries(layer_link_${layer} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
      target_link_options(layer_link_${layer} PRIVATE -Wl,--no-undefined)
    endforeach()
  endif()
endfunction()
