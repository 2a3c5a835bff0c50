# cmake -DSOURCE=... -DOUTPUT=... -DVERSION=... -P source-stamp.cmake
#
# What a build says about the sources it was made from, run at every build
# and written only when it changed, so that a new commit rebuilds what
# shows it and nothing else:
#   OUTPUT/commit.h     VARNOCK_COMMIT, for --version: the commit's first
#                       12 hex digits, "-dirty" after them when tracked
#                       files differ from it, or "unknown"
#   OUTPUT/source-date  the date of the sources, YYYY-MM-DD in UTC, for the
#                       man page
# The commit is VARNOCK_COMMIT's from the environment when set (a copy of
# the tree without its .git, as tools/check-reproducible builds), else
# git's where SOURCE is the top of a git work tree (not a folder inside
# some other repository), else unknown. The date is SOURCE_DATE_EPOCH's
# when set, else the commit's, else the date that CHANGELOG.md gives
# VERSION, so that the same sources always give the same bytes.
cmake_minimum_required(VERSION 3.25)

foreach(variable SOURCE OUTPUT VERSION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "source-stamp.cmake: -D${variable}=... is missing")
  endif()
endforeach()

function(git out)
  set(${out} "" PARENT_SCOPE)
  find_program(git_program git)
  if(NOT git_program)
    return()
  endif()
  execute_process(COMMAND ${git_program} -C ${SOURCE} ${ARGN} OUTPUT_VARIABLE text
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
  if(status EQUAL 0)
    set(${out} "${text}" PARENT_SCOPE)
  endif()
endfunction()

# write_if_changed(FILE TEXT)
function(write_if_changed file text)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${text}")
endfunction()

set(in_git FALSE)
git(top rev-parse --show-toplevel)
if(NOT top STREQUAL "")
  file(REAL_PATH "${top}" top)
  file(REAL_PATH "${SOURCE}" source_path)
  if(top STREQUAL source_path)
    set(in_git TRUE)
  endif()
endif()

if(DEFINED ENV{VARNOCK_COMMIT} AND NOT "$ENV{VARNOCK_COMMIT}" STREQUAL "")
  set(commit "$ENV{VARNOCK_COMMIT}")
elseif(in_git)
  # No tag is matched: only the commit's digits, and -dirty.
  git(commit describe --always --abbrev=12 --dirty --exclude=*)
endif()
if(NOT commit MATCHES "^[0-9a-f]+(-dirty)?$")
  set(commit unknown)
endif()

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND in_git)
  git(commit_time log -1 --format=%ct)
  if(commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
  endif()
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP date "%Y-%m-%d" UTC)   # SOURCE_DATE_EPOCH's time
else()
  file(STRINGS "${SOURCE}/CHANGELOG.md" heading REGEX "^## ${VERSION} \\([0-9-]+\\)$")
  if(NOT heading MATCHES "\\(([0-9]+-[0-9]+-[0-9]+)\\)")
    message(FATAL_ERROR "source-stamp.cmake: no SOURCE_DATE_EPOCH, no git history and no date "
                        "for ${VERSION} in CHANGELOG.md")
  endif()
  set(date ${CMAKE_MATCH_1})
endif()

write_if_changed("${OUTPUT}/commit.h"
  "// Made at build time by cmake/source-stamp.cmake.\n#pragma once\n\n#define VARNOCK_COMMIT \"${commit}\"\n")
write_if_changed("${OUTPUT}/source-date" "${date}\n")
