# varnock-cli's library: everything but the two entry points
# (main_posix.cpp, main_windows.cpp), its sources listed here once, by
# folder: program.cpp (the command line), text/ (one text through the
# window's operations), hash/ (hash and hash -c: options, sums lines, the
# line reader, the checking, the walk), engine/ (jobs on threads, the
# read-ahead, the progress line), output/ (standard output, messages,
# quoting, exit statuses) and system/ (the seam to the operating system,
# one source each for POSIX and Windows).
#
# varnock_cli_library(NAME CORE [OPTIONS...]): the library as NAME, over the
# core library CORE, compiled with OPTIONS as well. A program that brings
# its own platform (the fuzzer's file system in memory) links its own
# definitions first, and the system's are then not taken from the library.
function(varnock_cli_library name core)
  set(dir ${PROJECT_SOURCE_DIR}/cli)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/program.cpp ${dir}/text/*.cpp ${dir}/hash/*.cpp
       ${dir}/engine/*.cpp ${dir}/output/*.cpp ${dir}/system/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_(posix|windows)\\.cpp$")
  if(WIN32)
    file(GLOB system CONFIGURE_DEPENDS ${dir}/system/*_windows.cpp)
  else()
    file(GLOB system CONFIGURE_DEPENDS ${dir}/system/*_posix.cpp)
  endif()
  add_library(${name} STATIC ${sources} ${system})
  target_link_libraries(${name} PUBLIC ${core})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${VARNOCK_GENERATED_DIR})
  add_dependencies(${name} varnock-source-stamp)   # commit.h, for --version
  target_compile_options(${name} PRIVATE ${ARGN})
  varnock_warnings(${name})
  if(NOT WIN32)
    find_package(Threads REQUIRED)
    target_link_libraries(${name} PUBLIC Threads::Threads)
  endif()
endfunction()
