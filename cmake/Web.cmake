# The browser build's libraries (emcmake, see scripts/web): static libraries
# built once from Debian's sources into TRICUBE_WEB_PREFIX, under the same
# target names as the desktop's, so the layers link them unchanged. What the
# browser build leaves out (libcurl, OpenSSL, cpp-httplib: their users are
# replaced by the files in the web/ folders) is an empty target.
set(TRICUBE_WEB_PREFIX "$ENV{HOME}/.cache/tricube-web/prefix"
    CACHE PATH "Where scripts/web installed the browser build's libraries")
set(web_include ${TRICUBE_WEB_PREFIX}/include)
set(web_lib ${TRICUBE_WEB_PREFIX}/lib)
if(NOT EXISTS ${web_lib}/libSDL2.a)
  message(FATAL_ERROR "no browser libraries in ${TRICUBE_WEB_PREFIX} (run scripts/web)")
endif()

function(web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} INTERFACE ${ARG_INCLUDES})
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
endfunction()

web_target(PkgConfig::FREETYPE INCLUDES ${web_include}/freetype2
  LIBS ${web_lib}/libfreetype.a)
web_target(PNG::PNG INCLUDES ${web_include} LIBS ${web_lib}/libpng16.a ${web_lib}/libz.a)
web_target(PkgConfig::SDL2 INCLUDES ${web_include} ${web_include}/SDL2
  LIBS ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2_ttf.a ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2.a
       PkgConfig::FREETYPE PNG::PNG)
web_target(SQLite::SQLite3 INCLUDES ${web_include} LIBS ${web_lib}/libsqlite3.a)
# Header-only: Debian's -dev packages, reached through links in the prefix so
# that the rest of /usr/include stays out of the browser build.
web_target(nlohmann_json::nlohmann_json INCLUDES ${web_include}/headers)
web_target(glm::glm INCLUDES ${web_include}/headers)
web_target(CURL::libcurl)
web_target(OpenSSL::Crypto)
web_target(PkgConfig::HTTPLIB)

# What the C++20 library of Debian's emscripten lacks (<coroutine>, bit_cast,
# from_chars of floating-point text), searched before its own headers.
include_directories(BEFORE ${CMAKE_SOURCE_DIR}/web/compat)

# nlohmann-json throws, and the game catches: exceptions stay on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The timed routines hand one coroutine to the next (symmetric transfer), a
# tail call: WebAssembly's tail calls (Chromium 112, Firefox 121, Safari 18.2).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
