# The hardening that Debian's dpkg-buildflags gives its packages, for what
# is installed (the libraries and varnock-cli), with GCC or clang off
# Windows: fortified C library calls, stack protector, position-independent
# executables, and relocations read-only and bound at load time (relro,
# now). The unit tests' sanitized copies and the ThreadSanitizer build
# keep their own instrumentation without it.
option(VARNOCK_HARDENING "Build what is installed with the distributions' hardening flags" ON)

set(VARNOCK_HARDEN FALSE)
if(VARNOCK_HARDENING AND NOT WIN32 AND NOT VARNOCK_THREAD_SANITIZER
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(VARNOCK_HARDEN TRUE)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,relro,-z,now" VARNOCK_LINKER_RELRO_NOW)
  # Some compilers fortify by themselves (Ubuntu's GCC, at level 3): their
  # level is kept.
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -O2)
  check_cxx_source_compiles("#include <cstring>\n#ifndef _FORTIFY_SOURCE\n#error\n#endif\nint main() {}"
                            VARNOCK_FORTIFIED_BY_COMPILER)
  unset(CMAKE_REQUIRED_FLAGS)
endif()

# varnock_hardening(TARGET... [STATIC]): STATIC for programs that link
# statically (-static-pie where the toolchain can): CMake's -pie would make
# them dynamic again, so only their code is made position-independent.
function(varnock_hardening)
  cmake_parse_arguments(PARSE_ARGV 0 arg STATIC "" "")
  if(NOT VARNOCK_HARDEN)
    return()
  endif()
  foreach(target ${arg_UNPARSED_ARGUMENTS})
    if(arg_STATIC)
      target_compile_options(${target} PRIVATE -fPIE)
    else()
      set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    target_compile_options(${target} PRIVATE -fstack-protector-strong)
    if(NOT VARNOCK_FORTIFIED_BY_COMPILER)
      # The C library checks calls only in optimised code, and warns without
      # optimisation.
      target_compile_definitions(${target} PRIVATE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND VARNOCK_LINKER_RELRO_NOW)
      target_link_options(${target} PRIVATE -Wl,-z,relro,-z,now)
    endif()
  endforeach()
endfunction()
