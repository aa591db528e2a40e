# Helpers shared by every folder's build.

# Adds every CMakeLists.txt-bearing subfolder of DIR (but those named after DIR),
# so new folders need no edit here.
function(plinkar_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    get_filename_component(leaf ${child} NAME)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt AND NOT leaf IN_LIST ARGN)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# plinkar_test(NAME SOURCES a.cpp b.cpp LIBS x y [LABELS l])
# A GoogleTest program registered with CTest, run on the headless backend.
function(plinkar_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} plinkar_testsupport GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "PLINKAR_BACKEND=headless;PLINKAR_TEST_DIST=${PLINKAR_DIST};PLINKAR_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               LABELS "${T_LABELS}")
endfunction()
