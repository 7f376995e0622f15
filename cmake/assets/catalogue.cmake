# The level catalogue: content/*.json checked against the shape files, then
# enciphered into resources/data/level_config and resources/data/Item_sets with
# the key of resources/settings.json, and the enciphered files checked again.
# A breach fails the build. The shape files
# stay in the source tree: the resource loader falls back to it.
set(CATALOGUE_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)
set(CATALOGUE_OUT_DIR ${CMAKE_BINARY_DIR}/resources/data)
set(CATALOGUE_OUTPUTS ${CATALOGUE_OUT_DIR}/level_config ${CATALOGUE_OUT_DIR}/Item_sets)
set(CATALOGUE_STAMP ${CMAKE_BINARY_DIR}/catalogue.checked)
file(GLOB CATALOGUE_SHAPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/map/*)

add_custom_command(
  OUTPUT ${CATALOGUE_OUTPUTS} ${CATALOGUE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env --unset=TRICUBE_RESOURCES
          $<TARGET_FILE:catalogue_cipher> check --content ${CATALOGUE_CONTENT_DIR}
          --maps ${CMAKE_SOURCE_DIR}/resources/map
  COMMAND ${CMAKE_COMMAND} -E env --unset=TRICUBE_RESOURCES
          $<TARGET_FILE:catalogue_cipher> encode --content ${CATALOGUE_CONTENT_DIR}
          --out ${CATALOGUE_OUT_DIR}
  COMMAND ${CMAKE_COMMAND} -E env --unset=TRICUBE_RESOURCES
          $<TARGET_FILE:catalogue_cipher> check --resources ${CMAKE_BINARY_DIR}/resources
          --maps ${CMAKE_SOURCE_DIR}/resources/map
  COMMAND ${CMAKE_COMMAND} -E touch ${CATALOGUE_STAMP}
  DEPENDS catalogue_cipher
          ${CATALOGUE_CONTENT_DIR}/levels.json ${CATALOGUE_CONTENT_DIR}/item_sets.json
          ${CMAKE_SOURCE_DIR}/resources/settings.json ${CATALOGUE_SHAPES}
  COMMENT "Enciphering and checking the level catalogue"
  VERBATIM)
add_custom_target(catalogue ALL DEPENDS ${CATALOGUE_OUTPUTS} ${CATALOGUE_STAMP})

# The test binary is defined after the asset rules; hook it up once it exists.
cmake_language(DEFER CALL add_dependencies tricube_tests catalogue)
add_dependencies(tricube catalogue)

# Once the game is built, the level solver plays every level of the plain
# catalogue: the quick form of the check (one game a level, the lookahead only
# where the tray-state player loses). A level it cannot win fails the build.
# CI runs the full check, difficulty curve included (.ci/run).
set(CATALOGUE_SOLVED ${CMAKE_BINARY_DIR}/catalogue.solved)
add_custom_command(
  OUTPUT ${CATALOGUE_SOLVED}
  COMMAND ${CMAKE_COMMAND} -E env --unset=TRICUBE_RESOURCES
          $<TARGET_FILE:tricube> catalogue check --content ${CATALOGUE_CONTENT_DIR}
          --maps ${CMAKE_SOURCE_DIR}/resources/map --quick
  COMMAND ${CMAKE_COMMAND} -E touch ${CATALOGUE_SOLVED}
  DEPENDS tricube ${CATALOGUE_CONTENT_DIR}/levels.json ${CATALOGUE_CONTENT_DIR}/item_sets.json
          ${CATALOGUE_SHAPES}
  COMMENT "Playing every level with the solver"
  VERBATIM)
add_custom_target(catalogue_solved ALL DEPENDS ${CATALOGUE_SOLVED})
