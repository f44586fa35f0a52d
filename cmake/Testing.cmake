# varnique_test(NAME SOURCES src... LIBS lib...): one GoogleTest binary, its cases listed to CTest.
function(varnique_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VARNIQUE_TEST_RES_DIR="${VARNIQUE_RES_DIR}"
                                             VARNIQUE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       PROPERTIES ENVIRONMENT "VARNIQUE_RES_DIR=${VARNIQUE_RES_DIR}")
endfunction()
