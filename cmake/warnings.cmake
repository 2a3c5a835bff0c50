# Warnings in each compiler's own spelling; as errors only where asked
# (the project's presets, CI and make test do), so that the next compiler's
# new warnings do not break a user's build.
option(VARNOCK_WERROR "Treat warnings as errors" OFF)

function(varnock_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${VARNOCK_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                           -Wsign-conversion $<$<BOOL:${VARNOCK_WERROR}>:-Werror>
                           # GCC 12 reports a false -Wrestrict inside std::string at -O3.
                           $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  endif()
endfunction()
