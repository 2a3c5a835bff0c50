# Part of `cmake --install` (cli/CMakeLists.txt): each completion goes into
# the folder under the prefix that its shell searches by itself, as the
# archive's install.sh chooses it (the same script decides for both), and
# the last lines say what to add where no such folder exists. Set before:
#   VARNOCK_INSTALL_SH        cli/install/install.sh
#   VARNOCK_COMPLETION_bash, _zsh, _fish   the completion files
#   VARNOCK_INSTALL_ADVICE    TRUE for the closing lines only
get_filename_component(varnock_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
if(VARNOCK_INSTALL_ADVICE)
  execute_process(COMMAND /bin/sh ${VARNOCK_INSTALL_SH} --advice ${varnock_prefix})
  return()
endif()
execute_process(COMMAND /bin/sh ${VARNOCK_INSTALL_SH} --completion-folders ${varnock_prefix}
                OUTPUT_VARIABLE varnock_folders RESULT_VARIABLE varnock_status)
if(NOT varnock_status EQUAL 0)
  message(FATAL_ERROR "install.sh --completion-folders ${varnock_prefix} failed")
endif()
string(REGEX REPLACE "\n$" "" varnock_folders "${varnock_folders}")
string(REPLACE "\n" ";" varnock_folders "${varnock_folders}")
foreach(varnock_line IN LISTS varnock_folders)
  if(NOT varnock_line MATCHES "^([a-z]+) (.+)$")
    message(FATAL_ERROR "install.sh --completion-folders: '${varnock_line}'")
  endif()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${CMAKE_MATCH_2}" TYPE FILE
       FILES "${VARNOCK_COMPLETION_${CMAKE_MATCH_1}}")
endforeach()
