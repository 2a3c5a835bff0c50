# cmake -DPROGRAM=... -DSUMMARY=... -DEXTRA=... -DDATE_FILE=... -DOUTPUT=... -P manpage.cmake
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
# An option entry that repeats an earlier one word for word (the -h, --help
# of both helps) is written once, and a paragraph that starts with the name
# of one of EXTRA's sections ("Exit status: ...") is left to that section.
# DATE_FILE holds the date for the title line (cmake/source-stamp.cmake).

cmake_minimum_required(VERSION 3.25)

foreach(variable PROGRAM SUMMARY EXTRA DATE_FILE OUTPUT)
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

# The sections that EXTRA writes (".SH EXIT STATUS"), in capitals: a help
# paragraph that starts with one of their names ("Exit status: ...") is
# left to EXTRA's fuller section.
file(READ "${EXTRA}" extra)
string(REGEX MATCHALL "(^|\n)\\.SH [^\n]+" extra_headings "${extra}")
set(extra_sections "")
foreach(heading IN LISTS extra_headings)
  string(REGEX REPLACE "^\n?\\.SH +\"?([^\"]*)\"?$" "\\1" heading "${heading}")
  string(TOUPPER "${heading}" heading)
  list(APPEND extra_sections "${heading}")
endforeach()

# Each option once: an entry that --help and `hash --help` both give, word
# for word (-h, --help), is written the first time only.
set_property(GLOBAL PROPERTY written_options "")

# add_option(ROFF ENTRY KEY): appends the option's ENTRY to ROFF unless an
# entry with the same KEY (its term and description) came before.
macro(add_option roff entry key)
  get_property(written GLOBAL PROPERTY written_options)
  if(NOT "${${key}}" IN_LIST written)
    string(APPEND ${roff} "${${entry}}")
    set_property(GLOBAL APPEND PROPERTY written_options "${${key}}")
  endif()
  set(${entry} "")
  set(${key} "")
endmacro()

# help_to_roff(OUT OUT_SYNOPSIS TEXT): the roff of one help text, after its
# synopsis, which goes to OUT_SYNOPSIS (one line each, .br between them).
function(help_to_roff out out_synopsis text)
  split_lines(lines "${text}")
  set(roff "")
  set(synopsis "")
  set(state start)        # start, usage, gap, heading, text, option, skip
  set(previous_indent -1)
  set(option_entry "")    # the option being read, written when it ends
  set(option_key "")
  set(section_start TRUE) # nothing written since .SH or .SS: no .PP yet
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
    if(state STREQUAL "option" AND indent GREATER option_indent)
      roff_text(entry "${stripped}")
      string(APPEND option_entry "${entry}\n")
      string(APPEND option_key " ${stripped}")
      continue()
    endif()
    if(NOT option_key STREQUAL "")
      add_option(roff option_entry option_key)
    endif()
    if(state STREQUAL "start" AND stripped MATCHES "^[Uu]sage: *(.*)")
      set(state usage)
      roff_text(entry "${CMAKE_MATCH_1}")
      string(APPEND synopsis "${entry}")
    elseif(state STREQUAL "usage" AND indent GREATER 0)
      roff_text(entry "${stripped}")
      string(APPEND synopsis "\n.br\n${entry}")
    elseif(state STREQUAL "skip" OR
           (NOT state STREQUAL "text" AND indent EQUAL 0 AND NOT stripped MATCHES ":$"
            AND stripped MATCHES "^([A-Za-z ]+):"))
      # A paragraph named after one of EXTRA's sections is left out whole.
      string(TOUPPER "${CMAKE_MATCH_1}" name)
      if(state STREQUAL "skip" OR name IN_LIST extra_sections)
        set(state skip)
      else()
        if(NOT section_start)
          string(APPEND roff ".PP\n")
        endif()
        roff_text(entry "${stripped}")
        string(APPEND roff "${entry}\n")
        set(state text)
        set(section_start FALSE)
      endif()
    elseif(indent GREATER 0 AND indent LESS 8 AND stripped MATCHES "^-")
      # An option: the term, then its description after a gap of two spaces.
      if(stripped MATCHES "^([^ ]+( [^ ]+)*)  +(.*)$")
        set(term "${CMAKE_MATCH_1}")
        set(description "${CMAKE_MATCH_3}")
      else()
        set(term "${stripped}")
        set(description "")
      endif()
      set(option_key "${term}  ${description}")
      roff_text(term "${term}")
      set(option_entry ".TP\n.B ${term}\n")
      if(NOT description STREQUAL "")
        roff_text(description "${description}")
        string(APPEND option_entry "${description}\n")
      endif()
      set(state option)
      set(option_indent ${indent})
      set(section_start FALSE)
    elseif(indent EQUAL 0 AND stripped MATCHES ":$" AND NOT state STREQUAL "text")
      roff_text(heading "${stripped}")
      string(REGEX REPLACE ":$" "" heading "${heading}")
      string(APPEND roff ".SS \"${heading}\"\n")
      set(state heading)
      set(section_start TRUE)
    else()
      if((NOT state STREQUAL "text" OR NOT indent EQUAL previous_indent) AND NOT section_start)
        string(APPEND roff ".PP\n")
      endif()
      roff_text(entry "${stripped}")
      string(APPEND roff "${entry}\n")
      set(state text)
      set(section_start FALSE)
    endif()
    set(previous_indent ${indent})
  endforeach()
  if(NOT option_key STREQUAL "")
    add_option(roff option_entry option_key)
  endif()
  set(${out} "${roff}" PARENT_SCOPE)
  set(${out_synopsis} "${synopsis}\n" PARENT_SCOPE)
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
file(STRINGS "${DATE_FILE}" date LIMIT_COUNT 1)
set(page ".TH ${title} 1 ${date} \"${version}\" \"User Commands\"\n")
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

string(APPEND page "${extra}")
file(WRITE "${OUTPUT}.new" "${page}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
