# Linux: the command-line tool, and a copy of the core built with the
# address and undefined-behaviour sanitizers for the unit tests.
# The library is built without RTTI, which the vptr check needs. (GCC and
# clang; MSVC's address sanitizer alone would be /fsanitize=address.)
set(VARNOCK_SANITIZE -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all
    -fno-omit-frame-pointer)

varnock_core_library(varnock_core_checked ${VARNOCK_SANITIZE})
target_compile_options(varnock_core_checked PUBLIC ${VARNOCK_SANITIZE})
target_link_options(varnock_core_checked PUBLIC ${VARNOCK_SANITIZE})

add_subdirectory(cli)

# Benchmarks, beside the peers a user would otherwise pick; left out where
# Google Benchmark, OpenSSL or zlib is not installed.
find_package(benchmark QUIET)
find_package(OpenSSL 3 QUIET)
find_package(ZLIB QUIET)
if(benchmark_FOUND AND OpenSSL_FOUND AND ZLIB_FOUND)
  file(GLOB VARNOCK_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
  add_executable(varnock-bench ${VARNOCK_BENCH_SOURCES})
  target_link_libraries(varnock-bench PRIVATE varnock_core benchmark::benchmark_main
                        OpenSSL::Crypto ZLIB::ZLIB)
  varnock_warnings(varnock-bench)
else()
  message(STATUS "Benchmarks left out: they need Google Benchmark, OpenSSL 3 and zlib")
endif()
