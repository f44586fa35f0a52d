# The tests' glue: GoogleTest binaries, flows played through the headless runner, and one
# time-out for every test so that a hang fails instead of blocking the run.
set(VARNIQUE_TEST_TIMEOUT 300 CACHE STRING "Seconds after which a test fails as hung")
# CTest's default time-out, for the tests added with a plain add_test too.
set(DART_TESTING_TIMEOUT ${VARNIQUE_TEST_TIMEOUT} CACHE STRING "" FORCE)
include(CTest)
set(VARNIQUE_SUPPORT_DIR ${PROJECT_SOURCE_DIR}/tests/support)

# varnique_discover(TARGET [PREFIX p]): lists a GoogleTest binary's cases to CTest, each by a
# name that reads as words (a case's own name, never its parameter's bytes).
function(varnique_discover target)
  cmake_parse_arguments(ARG "" "PREFIX" "" ${ARGN})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES TEST_PREFIX "${ARG_PREFIX}"
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       PROPERTIES ENVIRONMENT "VARNIQUE_RES_DIR=${VARNIQUE_RES_DIR}"
                                  TIMEOUT ${VARNIQUE_TEST_TIMEOUT})
endfunction()

# varnique_test(NAME SOURCES src... LIBS lib...): one GoogleTest binary, its cases listed to CTest.
function(varnique_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  foreach(src ${ARG_SOURCES})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src} AND NOT EXISTS ${src})
      message(FATAL_ERROR "${name}: the test source ${src} does not exist")
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VARNIQUE_TEST_RES_DIR="${VARNIQUE_RES_DIR}"
                                             VARNIQUE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  varnique_discover(${name})
endfunction()

# varnique_slow(TEST...): labels the tests `slow` (a minute or so each), so that `ctest -LE slow`
# leaves them out and `ctest -L slow` runs only them. Call it in the folder that made the tests; a
# GoogleTest case, listed only when ctest runs, is labelled then.
function(varnique_slow)
  set(listed)
  foreach(name ${ARGN})
    if(TEST ${name})
      set_tests_properties(${name} PROPERTIES LABELS slow)
    else()
      list(APPEND listed ${name})
    endif()
  endforeach()
  if(listed)
    string(MD5 key "${listed}")
    set(script ${CMAKE_CURRENT_BINARY_DIR}/slow_${key}.cmake)
    file(WRITE ${script} "set_tests_properties(${listed} PROPERTIES LABELS slow)\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()

# The shapes every played flow runs at: a 4:3 tablet, a 16:9 window and a 19.5:9 phone, each at about
# a 720p frame's pixels, since every frame is drawn.
set(VARNIQUE_FLOW_SHAPES 4x3=1024x768 16x9=1280x720 19x9=1560x720)

# varnique_flow(NAME SCRIPTS file... [QUITS] [STORED "text"] [ALBUM name]): plays the scripts one
# after the other through the headless runner on one fresh data folder, as successive starts;
# QUITS: the last one ends with the game quitting by itself; STORED: the settings file holds the
# text; ALBUM: that gallery album holds a picture. RESTING: also played stepping over the frames in
# which nothing changes, as a window does, at 16:9, with a screenshot after every wait that must be
# the same to the byte as played frame by frame.
function(varnique_flow name)
  cmake_parse_arguments(ARG "QUITS;RESTING" "STORED;ALBUM" "SCRIPTS" ${ARGN})
  set(scripts)
  foreach(s ${ARG_SCRIPTS})
    if(NOT IS_ABSOLUTE ${s})
      set(s ${CMAKE_CURRENT_SOURCE_DIR}/${s})
    endif()
    if(NOT EXISTS ${s})
      message(FATAL_ERROR "${name}: the script ${s} does not exist")
    endif()
    list(APPEND scripts ${s})
  endforeach()
  string(REPLACE ";" "\\;" scripts "${scripts}")
  foreach(shape ${VARNIQUE_FLOW_SHAPES})
    string(REPLACE "=" ";" parts ${shape})
    list(GET parts 0 tag)
    list(GET parts 1 size)
    set(args -DGAME=$<TARGET_FILE:varnique> -DDATA=${CMAKE_CURRENT_BINARY_DIR}/flows/${name}_${tag}
             "-DSCRIPTS=${scripts}" -DSIZE=${size})
    if(ARG_QUITS)
      list(APPEND args -DQUITS=ON)
    endif()
    if(ARG_ALBUM)
      list(APPEND args -DALBUM=${ARG_ALBUM})
    endif()
    if(ARG_STORED)
      list(APPEND args "-DSTORED=${ARG_STORED}")
    endif()
    add_test(NAME ${name}_${tag} COMMAND ${CMAKE_COMMAND} ${args} -P ${VARNIQUE_SUPPORT_DIR}/play_scripts.cmake)
    # Every frame that changed is drawn only where it changed, and each screenshot is held against the
    # same frame drawn whole; every frame the game says rests must draw nothing and run nothing.
    set_tests_properties(${name}_${tag} PROPERTIES ENVIRONMENT "VARNIQUE_RES_DIR=${VARNIQUE_RES_DIR};VARNIQUE_CHECK_DRAWING=partial;VARNIQUE_RESTING_FRAMES=check"
                                                   TIMEOUT ${VARNIQUE_TEST_TIMEOUT})
    if(ARG_RESTING AND tag STREQUAL "16x9")
      set(resting -DGAME=$<TARGET_FILE:varnique> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/flows/${name}_resting
                  "-DSCRIPTS=${scripts}" -DSIZE=${size})
      add_test(NAME ${name}_resting_${tag}
               COMMAND ${CMAKE_COMMAND} ${resting} -P ${VARNIQUE_SUPPORT_DIR}/resting_frames_same.cmake)
      set_tests_properties(${name}_resting_${tag} PROPERTIES ENVIRONMENT "VARNIQUE_RES_DIR=${VARNIQUE_RES_DIR}"
                                                             TIMEOUT ${VARNIQUE_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()

