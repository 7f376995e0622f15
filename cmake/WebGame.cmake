# The browser build's game: index.js, index.wasm and index.data (the
# resources, packed) in the build folder; scripts/web puts them with the page
# (web/page) into dist/, the folder a server hosts. The generated art comes
# from a desktop build (TRICUBE_WEB_RESOURCES), packed for the web first
# (web/tools/web_resources.py), the hand-written files from the source tree.
set(TRICUBE_WEB_RESOURCES "${CMAKE_SOURCE_DIR}/build/release/resources"
    CACHE PATH "The generated resources of a desktop build")
if(NOT EXISTS ${TRICUBE_WEB_RESOURCES}/textures)
  message(FATAL_ERROR "no generated resources in ${TRICUBE_WEB_RESOURCES} (build the desktop first)")
endif()
find_program(TRICUBE_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(web_resources ${CMAKE_BINARY_DIR}/resources)
set(web_resources_stamp ${CMAKE_BINARY_DIR}/resources.stamp)
# Runs every build (quick when nothing changed); the stamp changes only when
# a picture did, and the game is packed again then.
add_custom_target(web_resources
  COMMAND ${TRICUBE_PYTHON} ${CMAKE_SOURCE_DIR}/web/tools/web_resources.py
          ${TRICUBE_WEB_RESOURCES} ${web_resources} ${web_resources_stamp}
  BYPRODUCTS ${web_resources_stamp}
  COMMENT "Packing the generated art for the web")

# The web/ files implement the desktop's headers, whose threads, ports and
# locks they have no use for.
foreach(layer engine platform services data board screens app)
  target_compile_options(${layer} PRIVATE -Wno-unused-private-field)
endforeach()

# One page of the game: the player's (index.*) in the build folder, or the
# test's (with the simulator's page hooks) in a folder of its own.
set(web_game_files ${CMAKE_SOURCE_DIR}/web/library.js ${web_resources_stamp})
function(web_game target folder exports)
  add_executable(${target} ${CMAKE_SOURCE_DIR}/src/app/web/main.cpp)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${folder})
  target_compile_options(${target} PRIVATE ${TRICUBE_WARNINGS})
  target_link_libraries(${target} PRIVATE app)
  add_dependencies(${target} web_resources)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFETCH=1
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_htons,_ntohs,_tricube_page_hidden,_tricube_recording${exports}
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS -lidbfs.js
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
    "SHELL:--preload-file ${web_resources}@/resources"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/tricube/resources")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_game_files})
endfunction()

web_game(tricube ${CMAKE_BINARY_DIR} "")
# The browser test's page: the simulator and the analytics records reachable
# from the page's scripts, which a player's page must not offer.
web_game(tricube_test_page ${CMAKE_BINARY_DIR}/test-game
         ",_tricube_sim_start,_tricube_sim_line,_tricube_analytics_records")
target_compile_definitions(tricube_test_page PRIVATE TRICUBE_PAGE_HOOKS)

# The hosted folders: the page's files, the game's, icons, the offline
# worker and the compressed copies (web/tools/make_dist.py).
file(GLOB web_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
function(web_dist name target folder)
  add_custom_command(OUTPUT ${folder}/sw.js
    COMMAND ${TRICUBE_PYTHON} ${CMAKE_SOURCE_DIR}/web/tools/make_dist.py
            $<TARGET_FILE_DIR:${target}> ${web_resources} ${folder}
    DEPENDS ${target} ${web_page_files} ${CMAKE_SOURCE_DIR}/web/tools/make_dist.py
    COMMENT "Writing ${folder}")
  add_custom_target(${name} ALL DEPENDS ${folder}/sw.js)
endfunction()
web_dist(web_dist tricube ${CMAKE_BINARY_DIR}/dist)
web_dist(web_test_dist tricube_test_page ${CMAKE_BINARY_DIR}/test-dist)

# The preference store's contract tests, the browser's store among them, and
# the browser store's own (what a reload reads back), as a
# page of their own in build/web/test/ (not part of what a server hosts): the
# browser test opens it and reads GoogleTest's report from the console.
add_executable(prefs_contract ${CMAKE_SOURCE_DIR}/tests/engine/prefs/PreferenceStoreContractTest.cpp
               ${CMAKE_SOURCE_DIR}/tests/engine/prefs/web/BrowserPreferenceStoreTest.cpp)
set_target_properties(prefs_contract PROPERTIES SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test)
target_compile_options(prefs_contract PRIVATE ${TRICUBE_WARNINGS})
target_include_directories(prefs_contract PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(prefs_contract PRIVATE engine ${web_lib}/libgtest_main.a ${web_lib}/libgtest.a)
target_link_options(prefs_contract PRIVATE -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sEXIT_RUNTIME=1)
