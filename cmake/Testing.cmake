# varnique_test(NAME SOURCES src... LIBS lib...): one GoogleTest binary, its cases listed to CTest.
# A listed source that does not exist yet is skipped with a warning, so that one folder's work
# in progress never stops everyone else's build.
function(varnique_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(sources)
  foreach(src ${ARG_SOURCES})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src} OR EXISTS ${src})
      list(APPEND sources ${src})
    else()
      message(WARNING "${name}: ${src} does not exist; left out")
    endif()
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VARNIQUE_TEST_RES_DIR="${VARNIQUE_RES_DIR}"
                                             VARNIQUE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       PROPERTIES ENVIRONMENT "VARNIQUE_RES_DIR=${VARNIQUE_RES_DIR}")
endfunction()
