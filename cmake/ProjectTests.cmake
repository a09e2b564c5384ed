include(GoogleTest)

# What every test runs under: a fixed locale and time zone and, for Qt, the
# offscreen platform.
set(PROJECT_TEST_ENVIRONMENT LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=offscreen)

# project_add_test(NAME SOURCES ... [LIBRARIES ...] [ENVIRONMENT VAR=value ...] [SERIAL])
# One GoogleTest executable in build/tests, its cases registered with ctest
# as NAME.Suite.Case, so that each binary's cases carry properties of their
# own. Every case runs with PROJECT_TEST_ENVIRONMENT and the ENVIRONMENT
# given here. SERIAL cases run alone (a desktop of their own, whose window
# manager must not starve beside the other tests).
function(project_add_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "project_add_test(${name}): unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  set(environment ${PROJECT_TEST_ENVIRONMENT} ${ARG_ENVIRONMENT})
  foreach(entry IN LISTS environment)
    if(NOT entry MATCHES "^[A-Za-z_][A-Za-z0-9_]*=" OR entry MATCHES "]==]")
      message(FATAL_ERROR "project_add_test(${name}): \"${entry}\" is no VAR=value entry")
    endif()
  endforeach()

  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." TEST_LIST ${name}_TESTS)

  # gtest_discover_tests flattens a list value among its PROPERTIES, which
  # shifts the pairs after it. A file of our own, read by ctest after the
  # discovered cases, sets them instead, the environment as one list.
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  set(properties "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(CONFIGURE OUTPUT "${properties}" @ONLY CONTENT [[
if(@name@_TESTS)
  set_tests_properties(${@name@_TESTS} PROPERTIES
    ENVIRONMENT [==[@environment@]==]
    RUN_SERIAL @serial@)
endif()
]])
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties}")
endfunction()
