# Every fuzz target also builds with a plain main (UReplayMain.cpp) in the
# ordinary and the sanitizer build, and the test suite replays its corpus
# once: each input that ever made a target fail stays a regression test.
function(tarnwick_replay name corpus)
  add_executable(${name}_replay ${PROJECT_SOURCE_DIR}/fuzz/${name}.cpp
                 ${PROJECT_SOURCE_DIR}/fuzz/UReplayMain.cpp)
  target_link_libraries(${name}_replay PRIVATE tarnwick_core)
  add_test(NAME replay_${name}
           COMMAND ${name}_replay ${PROJECT_SOURCE_DIR}/fuzz/corpus/${corpus})
  set_tests_properties(replay_${name} PROPERTIES TIMEOUT 600)
endfunction()

tarnwick_replay(fuzz_eval eval)
tarnwick_replay(fuzz_tables tables)
tarnwick_replay(fuzz_parse parse)
