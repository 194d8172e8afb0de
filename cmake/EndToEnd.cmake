# End-to-end tests: the real program on a private Xvfb, once with no window manager and once
# under openbox.
#
# flitt_end_to_end(PREFIX <prefix> LABELS <label>... ENVIRONMENT <VAR=value>...
#                  SCRIPTS <name>:<WxHxD>...)
# adds, for each script <name>.sh of the current source directory, the test <prefix>_<name>,
# which runs it on a screen of that size, and <prefix>_<name>_openbox, which runs it under
# openbox (E2E_WINDOW_MANAGER=openbox); both with those labels and that environment.
function(flitt_end_to_end)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PREFIX" "LABELS;ENVIRONMENT;SCRIPTS")
  foreach(entry IN LISTS arg_SCRIPTS)
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 name)
    list(GET entry 1 screen)
    foreach(window_manager "" openbox)
      set(test ${arg_PREFIX}_${name})
      set(environment ${arg_ENVIRONMENT})
      if(window_manager)
        string(APPEND test _${window_manager})
        list(APPEND environment E2E_WINDOW_MANAGER=${window_manager})
      endif()
      add_test(NAME ${test}
               COMMAND ${PROJECT_SOURCE_DIR}/tests/with-xvfb.sh --screen ${screen}
                       ${CMAKE_CURRENT_SOURCE_DIR}/${name}.sh)
      set_tests_properties(${test} PROPERTIES LABELS "${arg_LABELS}" TIMEOUT 300
                                              ENVIRONMENT "${environment}")
    endforeach()
  endforeach()
endfunction()
