# Shared build helpers: warnings, module libraries and test suites.

set(THRONG_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
set(THRONG_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND THRONG_WARNINGS -Wshadow=local)  # clang has no warning for local shadows alone
endif()

# Adds every direct sub-folder of DIR that has a CMakeLists.txt, in name order.
function(throng_add_module_dirs dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# throng_add_library(NAME [DEPS libs...]) builds every .cpp below the calling folder.
function(throng_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)  # a module of headers only
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${THRONG_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${THRONG_ROOT})
  target_compile_options(${name} PRIVATE ${THRONG_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# throng_add_test_suite(NAME [DEPS libs...]) makes one GoogleTest program of every .cpp below the
# calling folder and registers its cases with ctest.
find_package(GTest REQUIRED)
include(GoogleTest)
function(throng_add_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)  # a suite whose cases are still to come
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${THRONG_ROOT})
  target_compile_options(${name} PRIVATE ${THRONG_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} throng_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# The heap of the programs that play matches: the game and the benchmarks. A match makes and drops
# people, puffs and paths by the thousand, and mimalloc serves those small blocks faster than the
# C library's allocator does (about a tenth more simulated seconds per wall second with 10,000
# people); engine/platform/MatchHeap.cpp holds its settings. A sanitizer build keeps the C
# library's heap, which the sanitizer takes over.
find_package(mimalloc 2.0 CONFIG REQUIRED)
function(throng_use_match_heap target)
  if(NOT THRONG_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    target_link_libraries(${target} PRIVATE mimalloc)
    target_sources(${target} PRIVATE ${THRONG_ROOT}/engine/platform/MatchHeap.cpp)
  endif()
endfunction()
