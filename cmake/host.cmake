# Linux (or another Unix): the command-line tool and what installs it; with
# the tests, a copy of the core built with the address and
# undefined-behaviour sanitizers for the unit tests.
add_subdirectory(cli)

if(NOT BUILD_TESTING)
  return()
endif()

# The library is built without RTTI, which the vptr check needs. (GCC and
# clang; MSVC's address sanitizer alone would be /fsanitize=address.)
set(VARNOCK_SANITIZE -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all
    -fno-omit-frame-pointer)

if(VARNOCK_THREAD_SANITIZER)
  # The unit tests take the libraries as built, with ThreadSanitizer.
  add_library(varnock_core_checked ALIAS varnock_core)
  add_library(varnock_cli_checked ALIAS varnock_cli)
  return()
endif()

varnock_core_library(varnock_core_checked ${VARNOCK_SANITIZE})
target_compile_options(varnock_core_checked PUBLIC ${VARNOCK_SANITIZE})
target_link_options(varnock_core_checked PUBLIC ${VARNOCK_SANITIZE})
varnock_cli_library(varnock_cli_checked varnock_core_checked)
