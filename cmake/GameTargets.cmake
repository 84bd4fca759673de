# Helpers shared by every target of the project.

# Adds every direct subfolder of DIR that has a CMakeLists.txt.
function(game_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true "${PROJECT_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# Warnings stop the build only where GAME_WERROR is on (development and CI: scripts/test.sh,
# .ci/run); a plain configure, a Release build for instance, only shows them.
function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${GAME_WERROR}>:-Werror>)
endfunction()

# game_library(NAME [DEPS...]): a static library of the .cpp files in the current folder
# (recursively), headers included by their path under src/.
function(game_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_definitions(${name} PUBLIC GAME_ASSETS_DIR="${GAME_ASSETS_DIR}")
  game_warnings(${name})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# game_tests(NAME [DEPS...]): one GoogleTest executable of the .cpp files in the current folder
# (main from engine_testing); each test runs in its own process, and NAME.Whole runs them all in
# one process, which shows that the fixture resets every static state between tests. A folder may
# set GAME_TESTS_WHOLE_FILTER (a GoogleTest filter) to leave out of NAME.Whole the tests that hold
# no state in the test process (those that run the executables).
function(game_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  game_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} engine_testing GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "GAME_TEST=1")
  if(GAME_TESTS_WHOLE_FILTER)
    add_test(NAME ${name}.Whole COMMAND ${name} --gtest_filter=${GAME_TESTS_WHOLE_FILTER})
  else()
    add_test(NAME ${name}.Whole COMMAND ${name})
  endif()
  set_tests_properties(${name}.Whole PROPERTIES ENVIRONMENT "GAME_TEST=1")
endfunction()
