# 32-bit Windows: everything is linked statically so that the programs
# import only system DLLs.
add_link_options(-static)

# Nothing in the core throws, so it needs no unwind tables; they would add
# some 8 KB to varnock.exe.
foreach(layer varnock_core_base varnock_core_operations varnock_core)
  target_compile_options(${layer} PRIVATE -fno-asynchronous-unwind-tables -fomit-frame-pointer)
endforeach()

add_subdirectory(win)
