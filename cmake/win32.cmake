# 32-bit Windows: everything is linked statically so that the programs
# import only system DLLs.
add_link_options(-static)
# No link time in the PE header: two builds of the same sources are the same bytes.
add_link_options(-Wl,--no-insert-timestamp)

# Nothing in the core throws, so it needs no unwind tables; they would add
# some 8 KB to varnock.exe.
foreach(layer varnock_core_base varnock_core_operations varnock_core)
  target_compile_options(${layer} PRIVATE -fno-asynchronous-unwind-tables -fomit-frame-pointer)
endforeach()

add_subdirectory(win)
add_subdirectory(cli)

# make dist: the release archive, dist/varnock-VERSION-win32.zip.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
find_program(VARNOCK_LINKER ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-ld REQUIRED)
add_custom_target(dist
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make-dist ${PROJECT_VERSION}
          ${PROJECT_SOURCE_DIR}/dist ${PROJECT_SOURCE_DIR}/docs/README-windows.txt ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          ${CMAKE_CXX_COMPILER} ${VARNOCK_LINKER} $<TARGET_FILE:varnock> $<TARGET_FILE:varnock-cli>
  DEPENDS varnock varnock-cli
  VERBATIM)
