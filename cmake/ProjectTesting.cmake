# Helpers that register the project's tests with CTest under two labels:
#   unit   - fast tests that need no window (SDL runs on its dummy drivers)
#   window - tests that open a real OpenGL or X window; they run under a virtual X server
include(GoogleTest)


# In a games-only build (BUILD_TESTING off) a test program is a target that is never built nor
# run: the folders may still set its properties, and nothing of the test frameworks is needed.
function(project_unbuilt_test target)
  add_executable(${target} EXCLUDE_FROM_ALL ${ARGN})
endfunction()

set(PROJECT_WITH_DISPLAY ${PROJECT_SOURCE_DIR}/scripts/with-display.sh)

# Under the sanitizers every test reads the leak suppressions itself, so that plain `ctest`
# in such a build does not fail on leaks inside system libraries (D-Bus, Mesa, X11).
set(PROJECT_TEST_ENVIRONMENT "")
if(PROJECT_SANITIZE)
  set(PROJECT_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0")
endif()

# project_test_environment(<test>...): the sanitizer settings above on tests added by hand.
function(project_test_environment)
  if(BUILD_TESTING AND PROJECT_TEST_ENVIRONMENT)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT "${PROJECT_TEST_ENVIRONMENT}")
  endif()
endfunction()

# project_unit_test(<target> SOURCES ... [LIBS ...])
function(project_unit_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT BUILD_TESTING)
    project_unbuilt_test(${target} ${ARG_SOURCES})
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  # Discovered tests take each property value as a single list item (a second item would be
  # read as the next property's name), so the two drivers go in two properties. Under the
  # sanitizers the test preset supplies the leak suppressions to these tests.
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES LABELS unit
               ENVIRONMENT SDL_VIDEODRIVER=dummy
               ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy)
endfunction()

# project_window_test(<target> SOURCES ... [LIBS ...])
# The whole test program runs as one CTest test inside its own virtual display.
function(project_window_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT BUILD_TESTING)
    project_unbuilt_test(${target} ${ARG_SOURCES})
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  add_test(NAME ${target} COMMAND ${PROJECT_WITH_DISPLAY} $<TARGET_FILE:${target}>)
  # Window tests run side by side with the others: each has an X server of its own (the script
  # lets the server pick a free display) and waits for what it expects with a deadline.
  set_tests_properties(${target} PROPERTIES LABELS window TIMEOUT 300)
  project_test_environment(${target})
endfunction()

# project_window_script(<name> COMMAND ... [ENVIRONMENT VAR=value...]): a test script (shell) that needs a display.
function(project_window_script name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "COMMAND;ENVIRONMENT" ${ARGN})
  add_test(NAME ${name} COMMAND ${PROJECT_WITH_DISPLAY} ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS window TIMEOUT 300)
  if(ARG_ENVIRONMENT)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${ARG_ENVIRONMENT})
  endif()
  project_test_environment(${name})
endfunction()

# project_benchmark(<target> SOURCES ... [LIBS ...] [DEFINITIONS ...])
# A Google Benchmark program, run by hand. Built where Google Benchmark is installed, and not in
# the sanitizer build, whose timings would mean nothing.
function(project_benchmark target)
  if(NOT BUILD_TESTING OR NOT TARGET benchmark::benchmark OR PROJECT_SANITIZE)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  if(ARG_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${ARG_DEFINITIONS})
  endif()
endfunction()
