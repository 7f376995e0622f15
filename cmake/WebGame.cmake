# The browser build's game: index.html, index.js, index.wasm and index.data
# (the resources, packed) in the build folder. The generated art comes from a
# desktop build (TRICUBE_WEB_RESOURCES), the hand-written files from the source tree.
set(TRICUBE_WEB_RESOURCES "${CMAKE_SOURCE_DIR}/build/release/resources"
    CACHE PATH "The generated resources of a desktop build")
if(NOT EXISTS ${TRICUBE_WEB_RESOURCES}/textures)
  message(FATAL_ERROR "no generated resources in ${TRICUBE_WEB_RESOURCES} (build the desktop first)")
endif()

# The web/ files implement the desktop's headers, whose threads, ports and
# locks they have no use for.
foreach(layer engine platform services data board screens app)
  target_compile_options(${layer} PRIVATE -Wno-unused-private-field)
endforeach()

add_executable(tricube ${CMAKE_SOURCE_DIR}/src/app/web/main.cpp)
set_target_properties(tricube PROPERTIES OUTPUT_NAME index SUFFIX ".html")
target_compile_options(tricube PRIVATE ${TRICUBE_WARNINGS})
target_link_libraries(tricube PRIVATE app)
target_link_options(tricube PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFETCH=1 -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_htons,_ntohs,_tricube_sim_start,_tricube_sim_line,_tricube_analytics_records,_tricube_recording,_tricube_page_hidden
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS -lidbfs.js
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
  "SHELL:--preload-file ${TRICUBE_WEB_RESOURCES}@/resources"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/tricube/resources"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html")
set_property(TARGET tricube APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html
             ${CMAKE_SOURCE_DIR}/web/library.js)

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
