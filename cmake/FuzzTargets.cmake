# The libFuzzer targets (TRICUBE_FUZZ=ON, build/fuzz, run by scripts/fuzz).
# Each is one file of tests/fuzz/targets/ linked with only the layer whose
# input it reads; the normal suite compiles the same files without the
# libFuzzer entry and replays the corpus and the regressions through them.

# The layers the targets read carry libFuzzer's coverage hooks. The board and
# the screens are read by none, and clang 14 cannot lay out the coverage
# tables of some of their coroutines ("cannot represent a difference across
# sections"), so they carry the sanitizers only.
foreach(layer engine platform services data app)
  target_compile_options(${layer} PRIVATE -fsanitize=fuzzer-no-link)
endforeach()

set(TRICUBE_FUZZ_TARGETS
  catalogue:data
  shape_text:data
  time_stamps:data
  layout:engine
  settings:services
  deep_link:services
  http_body:services
  stored_records:services
  sim_script:app
  window_json:app)
add_custom_target(fuzz_targets)
foreach(entry ${TRICUBE_FUZZ_TARGETS})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 layer)
  add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/targets/${name}.cpp)
  target_compile_definitions(fuzz_${name} PRIVATE TRICUBE_FUZZ_ENTRY)
  target_compile_options(fuzz_${name} PRIVATE ${TRICUBE_WARNINGS})
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE ${layer})
  add_dependencies(fuzz_targets fuzz_${name})
endforeach()
