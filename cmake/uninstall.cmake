# cmake -DMANIFEST=.../install_manifest.txt -P uninstall.cmake
#
# The uninstall target: removes each file that the last `cmake --install`
# of this build folder wrote, as its install_manifest.txt lists them (under
# DESTDIR when that is set, as for the install), then the folders of the
# project's own documentation if nothing else is left in them.
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (cmake --install writes it)")
endif()
file(STRINGS "${MANIFEST}" files)
set(folders "")
foreach(file IN LISTS files)
  set(path "$ENV{DESTDIR}${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    file(REMOVE "${path}")
    message(STATUS "Removed: ${path}")
  else()
    message(STATUS "Already gone: ${path}")
  endif()
  get_filename_component(folder "${path}" DIRECTORY)
  if(folder MATCHES "/doc/varnock$")
    list(APPEND folders "${folder}")
  endif()
endforeach()
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  file(GLOB left "${folder}/*")
  if(IS_DIRECTORY "${folder}" AND left STREQUAL "")
    file(REMOVE_RECURSE "${folder}")
    message(STATUS "Removed: ${folder}/")
  endif()
endforeach()
