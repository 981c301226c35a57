# Each function takes GLOB (patterns, searched recursively), EXCLUDE (a regular expression) and LINK.

function(zorvek_sources result)
  cmake_parse_arguments(ARG "" "EXCLUDE" "GLOB;LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_GLOB})
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX ${ARG_EXCLUDE})
  endif()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(zorvek_link target)
  cmake_parse_arguments(ARG "" "EXCLUDE" "GLOB;LINK" ${ARGN})
  if(content IN_LIST ARG_LINK)
    list(REMOVE_ITEM ARG_LINK content)
    add_dependencies(${target} content)
  endif()
  target_link_libraries(${target} PUBLIC common ${ARG_LINK})
  target_precompile_headers(${target} REUSE_FROM common)
endfunction()

# Precompiles the headers for target, whose header every other target reuses. Its bytes name the build folder, and a
# copy from another checkout would send the compiler to that checkout's files, so it is compiled outside the compiler
# cache, which fingerprints it by the .sum beside it instead: what builds the header, less the folders. The cache hashes
# each compile's own flags and every file the header was made of (they are in the compile's dependencies) as well.
function(zorvek_precompiled_header target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "")
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx.pch.sum CONTENT
      "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}\n${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}\n\
$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>\n$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>\n\
$<TARGET_PROPERTY:${target},PRECOMPILE_HEADERS>\n")
  endif()
endfunction()

# An object library, so that components and routes which only register themselves are linked too.
function(zorvek_library name)
  zorvek_sources(sources ${ARGN})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} OBJECT ${sources})
    zorvek_link(${name} ${ARGN})
  else()
    add_library(${name} INTERFACE)
  endif()
endfunction()

function(zorvek_program name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "GLOB;LINK" ${ARGN})
  zorvek_sources(sources ${ARGN})
  if(ARG_GLOB MATCHES "main\\.cpp$")
    list(FILTER sources INCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ARG_GLOB}$")
  endif()
  if(sources)
    add_executable(${name} ${sources})
    zorvek_link(${name} ${ARGN})
  endif()
endfunction()

include(GoogleTest)

# A suite named in ZORVEK_SOFTWARE_SUITES runs a second time on SDL's software renderer, as label.software.Test with
# the label label-software, which both -L label and -L software pick, since what draws must look the same on both.
function(zorvek_tests label)
  zorvek_program(test_${label} ${ARGN}
    GLOB tests/${label}/*.cpp tests/screens/${label}/*.cpp tests/journeys/${label}/*.cpp
    LINK GTest::gtest_main GTest::gmock)
  if(NOT TARGET test_${label})
    return()
  endif()
  set(discovery DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  gtest_discover_tests(test_${label} TEST_PREFIX ${label}. ${discovery} PROPERTIES LABELS ${label} TIMEOUT 600)
  if(label IN_LIST ZORVEK_SOFTWARE_SUITES)
    gtest_discover_tests(test_${label} TEST_PREFIX ${label}.software. ${discovery}
      PROPERTIES LABELS ${label}-software ENVIRONMENT SDL_RENDER_DRIVER=software TIMEOUT 600)
  endif()
endfunction()

# Each reader of files from anywhere has a fuzz target, tests/fuzz/NAME.cpp (with NAME_mutator.cpp when it has one),
# which the fuzz preset links with libFuzzer as fuzz-NAME and scripts/fuzz runs. The other builds link it with a
# driver as replay-NAME, and the tools tests replay through it, unchanged, the inputs that it starts from and every input
# that ever failed either target.
function(zorvek_fuzz_targets)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  foreach(name ${ARG_UNPARSED_ARGUMENTS})
    if(ZORVEK_FUZZ)
      zorvek_program(fuzz-${name} GLOB tests/fuzz/${name}.cpp tests/fuzz/${name}_mutator.cpp LINK ${ARG_LINK})
      target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    else()
      zorvek_program(replay-${name} GLOB tests/fuzz/${name}.cpp tests/fuzz/replay.cpp LINK ${ARG_LINK})
      add_test(NAME tools.fuzz.replay.${name}
        COMMAND replay-${name} tests/tools/workbooks tests/fuzz/seeds/${name} tests/fuzz/failures
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
      # As the fuzzer does, an allocation of more than 2 GiB fails the sanitize build.
      set_tests_properties(tools.fuzz.replay.${name} PROPERTIES LABELS tools TIMEOUT 300
        ENVIRONMENT ASAN_OPTIONS=max_allocation_size_mb=2048)
    endif()
  endforeach()
endfunction()
