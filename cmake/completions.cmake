# cmake -DPROGRAM=... -DSOURCE=... -DOUTPUT=... -P completions.cmake
#
# Writes the bash, zsh and fish completions into OUTPUT from their
# templates in SOURCE, with the algorithms that the built program's own
# table lists (`hash --list`), so that no list of them is kept here, and
# the one reader of the options in a help text (help-options.awk), which
# each of them runs on --help as you type.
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

# The awk program without its comments, to go inside single quotes.
file(READ ${SOURCE}/help-options.awk VARNOCK_HELP_AWK)
string(REGEX REPLACE "(^|\n)( *#[^\n]*\n)+" "\\1" VARNOCK_HELP_AWK "${VARNOCK_HELP_AWK}")
string(REGEX REPLACE "\n\n+" "\n" VARNOCK_HELP_AWK "\n${VARNOCK_HELP_AWK}")
if(VARNOCK_HELP_AWK MATCHES "'")
  message(FATAL_ERROR "completions.cmake: help-options.awk has a single quote")
endif()

configure_file(${SOURCE}/varnock-cli.bash.in ${OUTPUT}/varnock-cli @ONLY)
configure_file(${SOURCE}/_varnock-cli.in ${OUTPUT}/_varnock-cli @ONLY)
configure_file(${SOURCE}/varnock-cli.fish.in ${OUTPUT}/varnock-cli.fish @ONLY)
