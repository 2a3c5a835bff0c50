# cmake -DPROGRAM=... -DSUMMARY=... -DEXTRA=... -DOUTPUT=... -P manpage.cmake
#
# Writes varnock-cli's man page from what the built program itself says, so
# that the page and --help cannot drift apart: --version gives the title,
# --help the synopsis and the description, and `hash --help`, where the
# program has one, a section of its own. EXTRA, roff written by hand, adds
# what --help leaves out (exit status, the forms of sums files, examples).
#
# Nothing here depends on the wording of --help, only on its shape:
#   - a first block of "usage: ..." lines (and lines indented under them) is
#     the synopsis;
#   - blocks are separated by blank lines; an unindented line that ends with
#     ':' and stands alone is a heading;
#   - a line that starts with a few spaces and '-' is an option: the option
#     up to the first gap of two spaces, its description after it and on the
#     more indented lines that follow;
#   - a line whose indentation differs from the one before starts a paragraph.

cmake_minimum_required(VERSION 3.25)

foreach(variable PROGRAM SUMMARY EXTRA OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "manpage.cmake: -D${variable}=... is missing")
  endif()
endforeach()

function(ask_program out_text out_status)
  execute_process(COMMAND ${PROGRAM} ${ARGN} OUTPUT_VARIABLE text ERROR_QUIET
                  RESULT_VARIABLE status)
  set(${out_text} "${text}" PARENT_SCOPE)
  set(${out_status} "${status}" PARENT_SCOPE)
endfunction()

# roff for one line of plain text: backslashes, minus signs, and a leading
# '.' or '\'' that roff would take for a request.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The text as a CMake list of lines. CMake lists split on ';' and treat
# '[', ']' and '\' specially, so those travel as placeholders until each
# line is taken apart.
function(split_lines out text)
  string(REPLACE "\\" "@BS@" text "${text}")
  string(REPLACE ";" "@SC@" text "${text}")
  string(REPLACE "[" "@LB@" text "${text}")
  string(REPLACE "]" "@RB@" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(restore out line)
  string(REPLACE "@BS@" "\\" line "${line}")
  string(REPLACE "@SC@" ";" line "${line}")
  string(REPLACE "@LB@" "[" line "${line}")
  string(REPLACE "@RB@" "]" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

# help_to_roff(OUT TEXT): the roff of one help text, after the synopsis
# (which goes to OUT_SYNOPSIS).
function(help_to_roff out out_synopsis text)
  split_lines(lines "${text}")
  set(roff "")
  set(synopsis "")
  set(state start)        # start, usage, text, option
  set(previous_indent -1)
  foreach(raw IN LISTS lines)
    restore(line "${raw}")
    string(STRIP "${line}" stripped)
    if(stripped STREQUAL "")
      if(NOT state STREQUAL "start")
        set(state gap)
      endif()
      continue()
    endif()
    set(indent 0)
    if(line MATCHES "^( +)")
      string(LENGTH "${CMAKE_MATCH_1}" indent)
    endif()
    if(state STREQUAL "start" AND stripped MATCHES "^[Uu]sage: *(.*)")
      set(state usage)
      roff_text(entry "${CMAKE_MATCH_1}")
      string(APPEND synopsis "${entry}\n.br\n")
    elseif(state STREQUAL "usage" AND indent GREATER 0)
      roff_text(entry "${stripped}")
      string(APPEND synopsis "${entry}\n.br\n")
    elseif(indent GREATER 0 AND indent LESS 8 AND stripped MATCHES "^-")
      # An option: the term, then its description after a gap of two spaces.
      if(stripped MATCHES "^([^ ]+( [^ ]+)*)  +(.*)$")
        set(term "${CMAKE_MATCH_1}")
        set(description "${CMAKE_MATCH_3}")
      else()
        set(term "${stripped}")
        set(description "")
      endif()
      roff_text(term "${term}")
      string(APPEND roff ".TP\n.B ${term}\n")
      if(NOT description STREQUAL "")
        roff_text(description "${description}")
        string(APPEND roff "${description}\n")
      endif()
      set(state option)
      set(option_indent ${indent})
    elseif(state STREQUAL "option" AND indent GREATER option_indent)
      roff_text(entry "${stripped}")
      string(APPEND roff "${entry}\n")
    elseif(indent EQUAL 0 AND stripped MATCHES ":$" AND NOT state STREQUAL "text")
      roff_text(heading "${stripped}")
      string(REGEX REPLACE ":$" "" heading "${heading}")
      string(APPEND roff ".SS \"${heading}\"\n")
      set(state heading)
    else()
      if(NOT state STREQUAL "text" OR NOT indent EQUAL previous_indent)
        string(APPEND roff ".PP\n")
      endif()
      roff_text(entry "${stripped}")
      string(APPEND roff "${entry}\n")
      set(state text)
    endif()
    set(previous_indent ${indent})
  endforeach()
  set(${out} "${roff}" PARENT_SCOPE)
  set(${out_synopsis} "${synopsis}" PARENT_SCOPE)
endfunction()

ask_program(version status --version)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --version failed")
endif()
string(STRIP "${version}" version)
ask_program(help status --help)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help failed")
endif()
get_filename_component(name "${PROGRAM}" NAME_WE)
string(TOUPPER "${name}" title)
roff_text(roff_name "${name}")
roff_text(roff_summary "${SUMMARY}")

help_to_roff(description synopsis "${help}")
set(page ".TH ${title} 1 \"\" \"${version}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\n${roff_name} \\- ${roff_summary}\n")
string(APPEND page ".SH SYNOPSIS\n.nh\n.ad l\n${synopsis}.hy\n.ad\n")
string(APPEND page ".SH DESCRIPTION\n${description}")

# `hash --help`: a section of its own, unless --help already holds all of
# it but its usage lines.
ask_program(hash_help status hash --help)
string(FIND "${hash_help}" "\n\n" usage_end)
set(hash_body "${hash_help}")
if(usage_end GREATER -1)
  math(EXPR body_start "${usage_end} + 2")
  string(SUBSTRING "${hash_help}" ${body_start} -1 hash_body)
endif()
string(FIND "${help}" "${hash_body}" hash_in_help)
if(status EQUAL 0 AND NOT hash_help STREQUAL "" AND hash_in_help EQUAL -1)
  help_to_roff(hash_description hash_synopsis "${hash_help}")
  string(APPEND page ".SH HASH\n.nh\n.ad l\n${hash_synopsis}.hy\n.ad\n${hash_description}")
endif()

file(READ "${EXTRA}" extra)
string(APPEND page "${extra}")
file(WRITE "${OUTPUT}.new" "${page}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
