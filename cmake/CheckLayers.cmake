# Refuses an include against the layer order. Each folder of src/ may include
# only its own layer and the layers below it:
#   engine < platform < services < data < board < screens < app
# Inside screens/ the folders stand in tiers the same way, and the screen
# families of the top tier never include each other:
#   common < popup < home, level
# Every form of include is read: "layer/...", <layer/...> and a path relative
# to the including file ("../screens/..."), which is resolved first.
# Run as a build step: cmake -DSRC=<src folder> -DSTAMP=<file> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(SRC ${SRC} ABSOLUTE)
set(layers engine platform services data board screens app)
set(screen_tiers common popup "home|level")

# The place of a path below src/ in the order: "<layer rank>.<tier rank>"
# (the tier is 0 outside screens/), and its folder name as shown in messages.
function(layer_place relative rank_var folder_var)
  string(REGEX MATCH "^[^/]+" layer "${relative}")
  list(FIND layers "${layer}" rank)
  if(rank EQUAL -1)
    # The executable's own main.cpp sits above every layer.
    list(LENGTH layers rank)
  endif()
  set(tier 0)
  set(folder ${layer})
  if(screen_tiers AND layer STREQUAL "screens" AND relative MATCHES "^screens/([^/]+)/")
    set(screen ${CMAKE_MATCH_1})
    set(folder "screens/${screen}")
    # A folder named in no tier is refused as a target and includes nothing.
    set(tier -1)
    set(index 0)
    foreach(members ${screen_tiers})
      if(screen MATCHES "^(${members})$")
        set(tier ${index})
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
  endif()
  set(${rank_var} "${rank}.${tier}" PARENT_SCOPE)
  set(${folder_var} "${folder}" PARENT_SCOPE)
endfunction()

set(errors "")
file(GLOB_RECURSE files ${SRC}/*.h ${SRC}/*.cpp)
foreach(file ${files})
  file(RELATIVE_PATH from ${SRC} ${file})
  layer_place("${from}" from_rank from_folder)
  get_filename_component(dir ${file} DIRECTORY)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)[\">].*" "\\1;\\2" parts
                         "${line}")
    list(GET parts 0 quote)
    list(GET parts 1 path)
    string(REGEX MATCH "^[^/]+" first "${path}")
    # What the compiler would open: a quoted path is looked for beside the
    # including file first, then from src/ (as an angle-bracket path is).
    set(target "")
    if(quote STREQUAL "\"" AND (path MATCHES "^\\.\\.?/" OR EXISTS ${dir}/${path}))
      get_filename_component(resolved ${dir}/${path} ABSOLUTE)
      file(RELATIVE_PATH target ${SRC} ${resolved})
      if(target MATCHES "^\\.\\./")
        string(APPEND errors "  src/${from}: includes a file outside src/ (${line})\n")
        continue()
      endif()
    elseif(first IN_LIST layers)
      set(target ${path})
    else()
      # A system or third-party header.
      continue()
    endif()
    layer_place("${target}" to_rank to_folder)
    if(to_folder STREQUAL from_folder)
      continue()
    endif()
    string(REPLACE "." ";" from_parts ${from_rank})
    string(REPLACE "." ";" to_parts ${to_rank})
    list(GET from_parts 0 from_layer)
    list(GET from_parts 1 from_tier)
    list(GET to_parts 0 to_layer)
    list(GET to_parts 1 to_tier)
    if(to_layer GREATER from_layer
       OR (to_layer EQUAL from_layer AND NOT to_tier LESS from_tier)
       OR to_tier EQUAL -1)
      string(APPEND errors "  src/${from}: ${from_folder} may not include ${to_folder} (${line})\n")
    endif()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Includes against the layer order "
                      "(engine < platform < services < data < board < screens < app; "
                      "in screens: common < popup < home, level):\n${errors}")
endif()
file(WRITE ${STAMP} "layers ok\n")
