# Compiler-specific flags and the checked builds.
#
#   -DTHRONG_SANITIZE=ON  every target under AddressSanitizer (with LeakSanitizer) and
#                         UndefinedBehaviorSanitizer; any report ends the program with an error.
#   -DTHRONG_FUZZ=ON      also builds the fuzz targets of tests/fuzz (clang only): the code they
#                         drive carries libFuzzer's coverage counters.
# scripts/check-sanitized configures such a build with clang in build-asan/ and runs it.

option(THRONG_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(THRONG_FUZZ "Build the libFuzzer targets (clang)" OFF)

# clang 14 leaves sized deallocation off by default; the slab allocator hands its large blocks back
# with a sized ::operator delete, which GCC offers by default.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fsized-deallocation>)
endif()

if(THRONG_SANITIZE)
  set(THRONG_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${THRONG_SANITIZERS})
  add_link_options(${THRONG_SANITIZERS})
endif()

if(THRONG_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "THRONG_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for the fuzzers to steer by; each fuzz target links libFuzzer's main itself. clang 14
  # cannot emit the function-type check's prologue data beside the coverage counters ("cannot
  # represent a difference across sections"), so that one check of UBSan is left out here.
  add_compile_options(-fsanitize=fuzzer-no-link)
  if(THRONG_SANITIZE)
    add_compile_options(-fno-sanitize=function)
    add_link_options(-fno-sanitize=function)
  endif()
endif()
