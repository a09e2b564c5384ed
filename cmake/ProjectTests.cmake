include(GoogleTest)

# project_add_test(NAME SOURCES ... [LIBRARIES ...] [ENVIRONMENT VAR=value ...] [SERIAL])
# One GoogleTest executable in build/tests, its cases registered with ctest.
# Every test runs under a fixed locale and, for Qt, the offscreen platform.
# SERIAL cases run alone (a desktop of their own, whose window manager must
# not starve beside the other tests).
function(project_add_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8;TZ=UTC;QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}"
               RUN_SERIAL ${ARG_SERIAL})
endfunction()
