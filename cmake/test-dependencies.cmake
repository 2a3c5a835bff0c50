# What the tests need, looked for all at once so that one message names
# everything that is missing:
#   Python 3 with crcmod, and OpenSSL's libcrypto, which it loads for MD4,
#     and b3sum for BLAKE3: the expected answers (tests/oracle/) and the
#     scripts in tests/cli/;
#   GoogleTest, installed as a package CMake finds, or its sources (Debian's
#     googletest package puts them in /usr/src/googletest; the 32-bit
#     Windows build always builds it from them).
# Google Benchmark, OpenSSL and zlib are looked for in bench/: without them
# varnock-bench is left out, and nothing fails. man, groff, bash-completion,
# zsh and fish are asked for by the test of the installed program when it
# runs (tests/cli/install_test.sh): each part whose tool is missing is
# skipped, and says so.
set(VARNOCK_MISSING "")

# The first python3 on the PATH or in the usual places that has crcmod (a
# shim or a virtual environment ahead of the system's may lack it), unless
# Python3_EXECUTABLE names one.
function(varnock_python_has_crcmod result candidate)
  execute_process(COMMAND ${candidate} -c "import crcmod" RESULT_VARIABLE status
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
find_program(Python3_EXECUTABLE NAMES python3 VALIDATOR varnock_python_has_crcmod)
if(NOT Python3_EXECUTABLE)
  unset(Python3_EXECUTABLE CACHE)
endif()
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  list(APPEND VARNOCK_MISSING "Python 3 (set Python3_EXECUTABLE to choose one)")
else()
  execute_process(
    COMMAND ${Python3_EXECUTABLE} -c "import crcmod"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    list(APPEND VARNOCK_MISSING "Python's crcmod module, for ${Python3_EXECUTABLE} (Debian: python3-crcmod)")
  endif()
  execute_process(
    COMMAND ${Python3_EXECUTABLE} -c
            "import ctypes.util, sys; sys.exit(ctypes.util.find_library('crypto') is None)"
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    list(APPEND VARNOCK_MISSING "OpenSSL 3's libcrypto, which Python loads for MD4 (Debian: libssl3)")
  endif()
endif()

find_program(VARNOCK_B3SUM b3sum)
if(NOT VARNOCK_B3SUM)
  list(APPEND VARNOCK_MISSING "b3sum, for BLAKE3's expected answers (Debian: b3sum)")
endif()

find_package(GTest QUIET)
if(NOT GTest_FOUND)
  set(VARNOCK_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
  if(NOT EXISTS ${VARNOCK_GTEST_SOURCE}/CMakeLists.txt)
    list(APPEND VARNOCK_MISSING
         "GoogleTest: a package find_package(GTest) finds, or its sources in VARNOCK_GTEST_SOURCE (now ${VARNOCK_GTEST_SOURCE}; Debian: googletest)")
  endif()
endif()

if(VARNOCK_MISSING)
  list(JOIN VARNOCK_MISSING "\n  - " missing)
  message(FATAL_ERROR "The tests (BUILD_TESTING=ON) need what this machine lacks:\n  - ${missing}\n"
          "On Debian, tools/install-deps installs it all. To build only the library "
          "and varnock-cli, configure with -DBUILD_TESTING=OFF.")
endif()
