# Art made at build time, never committed: the cube picture sheets and the icon
# atlas from the colour emoji font, the backdrop, platform, tile, particles and
# panel drawn in code, and the rounded interface font. Each output is rebuilt
# only when its tool, its lists or its font change.

set(ART_TEXTURES ${CMAKE_BINARY_DIR}/resources/textures)
set(ART_FONTS ${CMAKE_BINARY_DIR}/resources/fonts)
set(ART_PICTURES ${CMAKE_SOURCE_DIR}/tools/art/pictures.txt)
set(ART_ICONS ${CMAKE_SOURCE_DIR}/tools/art/icons.txt)

find_file(TRICUBE_EMOJI_FONT NotoColorEmoji.ttf
  PATHS /usr/share/fonts/truetype /usr/share/fonts PATH_SUFFIXES noto noto-color-emoji
  NO_DEFAULT_PATH)
if(NOT TRICUBE_EMOJI_FONT)
  message(FATAL_ERROR "NotoColorEmoji.ttf not found (install fonts-noto-color-emoji)")
endif()

# The interface font: Quicksand Bold, else Comfortaa Bold.
find_file(TRICUBE_UI_FONT Quicksand-Bold.ttf
  PATHS /usr/share/fonts/truetype /usr/share/fonts PATH_SUFFIXES quicksand NO_DEFAULT_PATH)
if(NOT TRICUBE_UI_FONT)
  find_file(TRICUBE_UI_FONT Comfortaa-Bold.ttf
    PATHS /usr/share/fonts/truetype /usr/share/fonts PATH_SUFFIXES comfortaa NO_DEFAULT_PATH)
endif()
if(NOT TRICUBE_UI_FONT)
  message(FATAL_ERROR "no rounded interface font found (install fonts-quicksand)")
endif()

# One sheet per "sheet N" line of the list; editing the list reconfigures.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ART_PICTURES})
file(STRINGS ${ART_PICTURES} art_sheet_lines REGEX "^sheet ")
list(LENGTH art_sheet_lines art_sheet_count)
set(art_sheet_outputs)
foreach(n RANGE 1 ${art_sheet_count})
  list(APPEND art_sheet_outputs ${ART_TEXTURES}/sheet${n}.png)
endforeach()

add_custom_command(
  OUTPUT ${art_sheet_outputs} ${ART_TEXTURES}/pictures.json
         ${ART_TEXTURES}/icons.png ${ART_TEXTURES}/icons.json
  COMMAND make_picture_sheets ${TRICUBE_EMOJI_FONT} ${ART_PICTURES} ${ART_ICONS} ${ART_TEXTURES}
  DEPENDS make_picture_sheets ${ART_PICTURES} ${ART_ICONS} ${TRICUBE_EMOJI_FONT}
  COMMENT "Drawing the picture sheets and icons"
  VERBATIM)

set(art_image_outputs)
foreach(name background platform cube_tile particle star_particle panel dial_disc)
  list(APPEND art_image_outputs ${ART_TEXTURES}/${name}.png)
endforeach()
add_custom_command(
  OUTPUT ${art_image_outputs}
  COMMAND make_art_images ${ART_TEXTURES}
  DEPENDS make_art_images
  COMMENT "Drawing the background, platform, tile, particles, panel and dial"
  VERBATIM)

add_custom_command(
  OUTPUT ${ART_FONTS}/ui.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ART_FONTS}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TRICUBE_UI_FONT} ${ART_FONTS}/ui.ttf
  DEPENDS ${TRICUBE_UI_FONT}
  COMMENT "Copying the interface font"
  VERBATIM)

add_custom_target(art ALL
  DEPENDS ${art_sheet_outputs} ${ART_TEXTURES}/pictures.json ${ART_TEXTURES}/icons.png
          ${ART_TEXTURES}/icons.json ${art_image_outputs} ${ART_FONTS}/ui.ttf)

# The game and the tests read the art; the test binary is declared after this
# file is included, so its dependency waits for the end of the directory.
add_dependencies(tricube art)
cmake_language(DEFER CALL add_dependencies tricube_tests art)
