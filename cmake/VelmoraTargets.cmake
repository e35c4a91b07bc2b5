# Every target of the project builds with the same warnings, and a warning is a fault.
function(velmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 at -O3 and in link-time optimisation reports std::string copies as overlapping
  # or oversized memcpy (GCC bugs 105329 and 105651): false positives, silenced there only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
    target_link_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
  endif()
endfunction()

# A library of the window's parts: velmora_NAME (and its alias velmora::NAME) from
# SOURCES, its headers named from window/, linked PUBLIC to LINKS, with Qt's moc where it
# declares QObjects (AUTOMOC), built with the project's warnings.
function(velmora_window_library name)
  cmake_parse_arguments(PARSE_ARGV 1 library "AUTOMOC" "" "SOURCES;LINKS")
  add_library(velmora_${name} STATIC ${library_SOURCES})
  add_library(velmora::${name} ALIAS velmora_${name})
  target_include_directories(velmora_${name} PUBLIC ${PROJECT_SOURCE_DIR}/window)
  target_link_libraries(velmora_${name} PUBLIC ${library_LINKS})
  if(library_AUTOMOC)
    set_target_properties(velmora_${name} PROPERTIES AUTOMOC ON)
  endif()
  velmora_warnings(velmora_${name})
endfunction()

# An engine test: GoogleTest, one executable, registered case by case with CTest.
function(velmora_engine_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE velmora::engine GTest::gtest_main)
  velmora_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# A window test: Qt Test on the offscreen platform unless the caller chose another. With
# RUN_BY, CTest runs that command with the test program as its last argument; it may exit
# 77 to say the test cannot run here (skipped).
function(velmora_window_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "" "" "RUN_BY")
  add_executable(${name} ${test_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE velmora::window Qt6::Test)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/window)
  velmora_warnings(${name})
  add_test(NAME ${name} COMMAND ${test_RUN_BY} $<TARGET_FILE:${name}>)
  if(DEFINED ENV{QT_QPA_PLATFORM})
    set(platform $ENV{QT_QPA_PLATFORM})
  else()
    set(platform offscreen)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform};LC_ALL=C.UTF-8" SKIP_RETURN_CODE 77)
endfunction()

# A fuzz test, when clang is here: NAME_fuzzer built by clang itself under libFuzzer,
# AddressSanitizer and UBSan from SOURCES (with the compile and link words of OPTIONS),
# run for a few seconds from the seeds in CORPUS, its inputs at most MAX_LEN bytes. A
# crash or a sanitizer report fails the test NAME_fuzz.
find_program(VELMORA_CLANGXX NAMES clang++ clang++-14)
function(velmora_fuzz_test name)
  cmake_parse_arguments(PARSE_ARGV 1 fuzz "" "CORPUS;MAX_LEN" "SOURCES;OPTIONS;DEPENDS")
  if(NOT VELMORA_CLANGXX)
    return()
  endif()
  set(fuzzer ${CMAKE_CURRENT_BINARY_DIR}/${name}_fuzzer)
  add_custom_command(
    OUTPUT ${fuzzer}
    COMMAND ${VELMORA_CLANGXX} -std=c++20 -O1 -g -fPIC -fno-omit-frame-pointer
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I${PROJECT_SOURCE_DIR}
            ${fuzz_OPTIONS} ${fuzz_SOURCES} ${NOVA_LIBRARY} ${ERFA_LIBRARY} ${OPENSSL_CRYPTO_LIBRARY} ${GMPXX_LIBRARY} ${GMP_LIBRARY} -o ${fuzzer}
    DEPENDS ${fuzz_SOURCES} ${fuzz_DEPENDS}
    COMMENT "Building the ${name} fuzzer with clang"
    COMMAND_EXPAND_LISTS
    VERBATIM)
  add_custom_target(${name}_fuzzer_build ALL DEPENDS ${fuzzer})
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${name}_findings)
  add_test(NAME ${name}_fuzz
           COMMAND ${fuzzer} -max_total_time=8 -seed=1 -max_len=${fuzz_MAX_LEN}
                   -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}_findings/
                   ${CMAKE_CURRENT_BINARY_DIR}/${name}_findings ${fuzz_CORPUS})
endfunction()
