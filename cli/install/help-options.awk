# The options of a varnock-cli help text, one line each, for the
# completions (cmake/completions.cmake puts this program into each of them,
# so that all three read --help alike):
#   NAME <tab> ARGUMENT <tab> DESCRIPTION
# NAME is -x or --long; ARGUMENT the name of its value (ALGORITHMS, N), or
# "-" for none (an empty field would vanish in the shells' reads);
# DESCRIPTION its lines from the help, joined into one. With
# -v mode=top, only the options that the usage lines give before an
# operation or mode (varnock-cli [--cut] ..., varnock-cli --list | ...).
#
# An option line starts with two spaces or more and '-'; its description
# follows after a gap of two spaces, and on the more indented lines below.
# (No single quote in here: the completions quote this program with them.)

function indent_of(text) {
  match(text, /^ */)
  return RLENGTH
}

function flush(    count, i, name, argument, parts) {
  if (term == "") return
  argument = ""
  count = split(term, parts, /, +/)
  for (i = 1; i <= count; i++) {
    if (match(parts[i], /[= []/)) {
      argument = substr(parts[i], RSTART)
      parts[i] = substr(parts[i], 1, RSTART - 1)
    }
  }
  sub(/^[= ]/, "", argument)
  for (i = 1; i <= count; i++) {
    name = parts[i]
    if (!(name in written) && (mode != "top" || name in top)) {
      written[name] = 1
      print name "\t" (argument == "" ? "-" : argument) "\t" description
    }
  }
  term = ""
}

# The usage lines: the words after the program that are options, up to
# the first that is not.
/^[Uu]sage:/ { in_usage = 1 }
in_usage && /^ *$/ { in_usage = 0 }
in_usage {
  line = $0
  sub(/^[Uu]sage:/, "", line)
  count = split(line, words, / +/)
  started = 0
  for (i = 1; i <= count; i++) {
    if (words[i] == "") continue
    if (!started) { started = 1; continue }    # the name of the program
    if (words[i] == "|") continue
    word = words[i]
    gsub(/[][]/, "", word)
    if (word !~ /^-./ || word == "--") break
    top[word] = 1
  }
  next
}

/^  +-/ {
  flush()
  option_indent = indent_of($0)
  line = substr($0, option_indent + 1)
  if (match(line, /  +/)) {
    term = substr(line, 1, RSTART - 1)
    description = substr(line, RSTART + RLENGTH)
  } else {
    term = line
    description = ""
  }
  next
}

term != "" && indent_of($0) > option_indent && $0 !~ /^ *$/ {
  line = substr($0, indent_of($0) + 1)
  description = description == "" ? line : description " " line
  next
}

{ flush() }
END { flush() }
