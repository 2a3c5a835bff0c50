# cmake -DPROGRAM=... -DSOURCE=... -DOUTPUT=... -P completions.cmake
#
# Writes the bash, zsh and fish completions into OUTPUT from their
# templates in SOURCE, with the algorithms that the built program's own
# table lists (`hash --list`), so that no list of them is kept here.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${PROGRAM} hash --list OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "completions.cmake: ${PROGRAM} hash --list failed")
endif()
string(REGEX REPLACE "\n$" "" table "${table}")
string(REPLACE "\n" ";" rows "${table}")
set(names "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^[^ ]+" name "${row}")
  list(APPEND names ${name})
endforeach()
list(JOIN names " " VARNOCK_ALGORITHMS)

configure_file(${SOURCE}/varnock-cli.bash.in ${OUTPUT}/varnock-cli @ONLY)
configure_file(${SOURCE}/_varnock-cli.in ${OUTPUT}/_varnock-cli @ONLY)
configure_file(${SOURCE}/varnock-cli.fish.in ${OUTPUT}/varnock-cli.fish @ONLY)
