# Refuses an include against the layer order. Each folder of src/ may include
# only its own layer and the layers below it:
#   engine < platform < services < data < board < screens < app
# Run as a build step: cmake -DSRC=<src folder> -DSTAMP=<file> -P CheckLayers.cmake
set(layers engine platform services data board screens app)

set(errors "")
foreach(layer ${layers})
  list(FIND layers ${layer} rank)
  file(GLOB_RECURSE files ${SRC}/${layer}/*.h ${SRC}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" target "${line}")
      list(FIND layers ${target} target_rank)
      if(target_rank GREATER rank)
        file(RELATIVE_PATH shown ${SRC} ${file})
        string(APPEND errors "  src/${shown}: ${layer} may not include ${target} (${line})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Includes against the layer order "
                      "(engine < platform < services < data < board < screens < app):\n${errors}")
endif()
file(WRITE ${STAMP} "layers ok\n")
