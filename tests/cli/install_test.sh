#!/usr/bin/env bash
# varnock-cli as installed, in parts: the program runs from PREFIX/bin with
# its documents beside it (program); man finds its page, and man, groff,
# mandoc and lexgrog read it without a word of warning (man); bash, zsh and
# fish each load the completion from where they look for it and complete
# command lines as typed (bash, zsh, fish); the uninstall target removes
# what the install wrote (uninstall).
#
# usage: install_test.sh [--install BUILD-FOLDER | --build BUILD-FOLDER] [--root ROOT] [--home HOME] PREFIX [PART...]
#   --install  first `cmake --install BUILD-FOLDER --prefix PREFIX`, its
#              output kept in PREFIX.log
#   --build    the build folder whose uninstall target the uninstall part runs
#   --root     PREFIX is ROOT/usr, where dpkg --root installed the package:
#              the shells find the completions in the system's own folders,
#              where ROOT's are bound over them (in a mount namespace of the
#              test's own, as root)
#   --home     the home of the user who installed into PREFIX (~/.local):
#              the shells run there, as that user, rather than in a new home
#   PART       program, man, bash, zsh, fish or uninstall; all but
#              uninstall when none
#
# Each shell runs as a user gets it: in a clean environment with only HOME
# (a new, empty one, or --home's) and PATH (PREFIX/bin first), reading its usual
# start-up files. Where the install's output (PREFIX.log) ends by telling
# the user to add a line to one of them, because no folder under PREFIX is
# one that the shell searches by itself, the line is added exactly as
# printed; nothing else is added to fpath or XDG_DATA_DIRS.
#
# A part whose tool is missing is skipped, with the reason, and the exit
# status is then 77 (CTest's "skipped") if nothing failed; with CI=true a
# skip fails instead, so that CI never loses a check unnoticed. Reasons
# are also added to the file VARNOCK_SKIPS names, if set.
set -euo pipefail
# As installs are made: zsh's compinit distrusts a folder that others can
# write to.
umask 022
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build="" install=false root="" user_home=""
while [[ ${1:-} == --* ]]; do
  case $1 in
    --install) build=$2 install=true ;;
    --build) build=$2 ;;
    --root) root=$(realpath "$2") ;;
    --home) user_home=$(realpath "$2") ;;
    *) echo "install_test.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
prefix=$(realpath -m "$1")
shift
parts=("$@")
((${#parts[@]})) || parts=(program man bash zsh fish)
if $install; then
  rm -rf "$prefix"
  cmake --install "$build" --prefix "$prefix" >"$prefix.log"
fi
export PATH="$prefix/bin:$PATH" LC_ALL=C.UTF-8

# The system's completion folders, each with ROOT's bound over it: the
# test runs again inside a mount namespace of its own.
shell_folders=(/usr/share/bash-completion/completions /usr/share/zsh/vendor-completions
               /usr/share/fish/vendor_completions.d)
bound=false
if [[ -n $root ]]; then
  if [[ -n ${VARNOCK_BOUND:-} ]]; then
    bound=true
  elif (($(id -u) == 0)) && command -v unshare >/dev/null; then
    binds=""
    for folder in "${shell_folders[@]}"; do
      [[ -d $folder && -d $root$folder ]] && binds+="mount --bind '$root$folder' '$folder' && "
    done
    if VARNOCK_BOUND=1 unshare --mount --propagation private -- bash -c \
      "${binds}exec bash \"\$0\" \"\$@\"" "$0" --root "$root" "$prefix" "${parts[@]}"; then
      exit 0
    else
      exit $?
    fi
  fi
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/varnock-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
printf abc >abc.txt
failed=0

fail() {
  echo "FAIL $*"
  failed=1
}

skipped=()
skip() {  # skip PART REASON
  echo "SKIPPED $1: $2"
  skipped+=("the installed program's $1 part: $2")
}
# needs PART TOOL...: whether every TOOL is here; if not, PART is skipped.
needs() {
  local part=$1 tool
  shift
  for tool in "$@"; do
    if [[ $tool == bash-completion ]]; then
      [[ -f /usr/share/bash-completion/bash_completion ]] && continue
    elif command -v "$tool" >/dev/null; then
      continue
    fi
    skip "$part" "$tool is not installed"
    return 1
  done
}

# expect NAME GOT WANTED: the sorted lines of GOT must be WANTED's words.
expect() {
  local got wanted
  got=$(printf '%s\n' "$2" | sed '/^$/d' | sort | tr '\n' ' ')
  wanted=$(printf '%s\n' $3 | sed '/^$/d' | sort | tr '\n' ' ')
  [[ $got == "$wanted" ]] || fail "$1: got '$got', wanted '$wanted'"
}

# has NAME GOT WORD...: GOT's lines include each WORD.
has() {
  local name=$1 got=$2 word
  shift 2
  for word in "$@"; do
    grep -qxF -- "$word" <<<"$got" || fail "$name: '$word' missing from '$(echo $got)'"
  done
}

# as_user COMMAND...: COMMAND in the home, in a clean environment as a
# user's login would start it: only HOME (made anew for each part, or
# --home's, where the command runs as its owner) and PATH.
user_path=$prefix/bin:/usr/local/bin:/usr/bin:/bin
home=${user_home:-$scratch/home}
run_as=()
if [[ -n $user_home && $(stat -c %u "$user_home") != $(id -u) ]]; then
  run_as=(setpriv --reuid="$(stat -c %u "$user_home")" --regid="$(stat -c %g "$user_home")" --clear-groups)
fi
as_user() { (cd "$home" && "${run_as[@]}" env -i HOME="$home" PATH="$user_path" "$@"); }
# new_home: the home as a new user has it (only abc.txt added, and a
# folder for the test's notes), its start-up files gone.
new_home() {
  if [[ -n $user_home ]]; then
    rm -rf "$home"/{.bashrc,.zshrc,.zcompdump*,.config/fish,.varnock-test,abc.txt}
  else
    rm -rf "$home"
    mkdir -p "$home"
  fi
  cp abc.txt "$home/"
  mkdir "$home/.varnock-test"
}
# hand_over: what the test wrote into --home, given to its owner.
hand_over() {
  ((${#run_as[@]} == 0)) || chown -R "$(stat -c %u:%g "$user_home")" "$home"
}

# follow_advice SHELL: adds each line that the install's closing lines
# told the user to add for SHELL (in PREFIX.log: "SHELL ... add this line
# to FILE", then the line, indented), exactly as printed.
follow_advice() {
  [[ -z $root && -f $prefix.log ]] || return 0
  local file line
  while IFS=$'\t' read -r file line; do
    mkdir -p "$(dirname "$home/${file#\~/}")"
    printf '%s\n' "$line" >>"$home/${file#\~/}"
  done < <(awk -v shell="$1" '
    /^[^ ]/ { if ($1 == shell || ($1 == "bash-completion" && shell == "bash")) ours = 1
              else if ($2 == "does" && $3 == "not") ours = 0 }
    ours && match($0, /add this line to [^ ,:]+/) { file = substr($0, RSTART + 17, RLENGTH - 17) }
    ours && file != "" && /^  [^ ]/ { print file "\t" substr($0, 3); file = "" }' "$prefix.log")
}

# ---- the program and its files -------------------------------------------------
part_program() {
  [[ $(as_user sh -c 'command -v varnock-cli') == "$prefix/bin/varnock-cli" ]] || fail "varnock-cli is not on PATH"
  [[ $(varnock-cli sha256 abc) == ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad ]] ||
    fail "varnock-cli sha256 abc"
  local version
  version=$(varnock-cli --version)
  [[ $version =~ ^varnock-cli\ [0-9.]+\ \(commit\ ([0-9a-f]{12,}(-dirty)?|unknown)\)$ ]] ||
    fail "--version: '$version'"
  # The licence is LICENSE, or in a Debian package the copyright file; the
  # changes CHANGELOG.md, or changelog.gz.
  for file in README.md "LICENSE copyright" "CHANGELOG.md changelog.gz"; do
    compgen -G "$prefix/share/doc/varnock*/${file%% *}" >/dev/null ||
      compgen -G "$prefix/share/doc/varnock*/${file#* }" >/dev/null ||
      fail "share/doc/varnock*/$file missing"
  done
}

# ---- the man page ------------------------------------------------------------------
part_man() {
  needs man man groff mandoc lexgrog || return 0
  local page warnings rendered option
  # man finds the page from PATH alone, as for any program.
  page=$(as_user man -w varnock-cli) || fail "man does not find varnock-cli"
  [[ $page == "$prefix"/share/man/man1/varnock-cli.1* ]] || fail "man found $page"
  warnings=$(as_user env MANWIDTH=80 man --warnings=w varnock-cli 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man's warnings: $warnings"
  zcat -f "$page" >page.1
  groff -man -ww -z page.1 2>groff.txt || fail "groff"
  [[ ! -s groff.txt ]] || fail "groff's warnings: $(cat groff.txt)"
  mandoc -Tlint -W all page.1 >mandoc.txt 2>&1 || fail "mandoc -Tlint: $(cat mandoc.txt)"
  [[ ! -s mandoc.txt ]] || fail "mandoc -Tlint: $(cat mandoc.txt)"
  [[ $(lexgrog page.1) == *'"varnock-cli - '* ]] || fail "lexgrog: $(lexgrog page.1 2>&1)"
  # The date of the sources in the title line, as SOURCE_DATE_EPOCH gives it.
  grep -qE '^\.TH VARNOCK-CLI 1 [0-9]{4}-[0-9]{2}-[0-9]{2} ' page.1 || fail "no date in .TH: $(head -1 page.1)"
  # Every option of both helps is in the page, each entry once, and one
  # section tells the exit status.
  rendered=$(as_user env MANWIDTH=200 man varnock-cli 2>/dev/null)
  for option in $( (varnock-cli --help; varnock-cli hash --help) | sed -n 's/^  *\(-[^ ,=]*\).*/\1/p'); do
    grep -qF -- "$option" <<<"$rendered" || fail "man page lacks $option"
  done
  local repeated
  repeated=$(awk '/^\.TP/ { getline term; getline text; print term " " text }' page.1 | sort | uniq -d)
  [[ -z $repeated ]] || fail "man page repeats: $repeated"
  [[ $(grep -c '^EXIT STATUS' <<<"$rendered") == 1 ]] || fail "man page: EXIT STATUS not once"
  ! grep -qi '^ *exit status:' <<<"$rendered" || fail "man page: an exit status paragraph outside its section"
}

# ---- the completions ----------------------------------------------------------
# The algorithms that the completions offer are those of `hash --list`.
algorithms=$(varnock-cli hash --list | cut -d' ' -f1)

# Each complete_SHELL LINE... prints, for each command line, what the
# shell offers for its last word, as "WORD<tab>DESCRIPTION" or "WORD",
# the lines of each command line's answer after a line "== N".

# bash: the shell that a new user's .bashrc (Debian's /etc/skel one, which
# loads bash-completion) gives, then what readline does at a tab: the
# completion for varnock-cli is loaded as bash-completion's default
# completion loads it, and called with the line split as readline splits
# it (at spaces and at '='). Words are given whole, as they end up on the
# line: what bash replaces is only what follows '='.
complete_bash() {
  [[ -f /etc/skel/.bashrc ]] && cp /etc/skel/.bashrc "$home/.bashrc"
  follow_advice bash
  hand_over
  as_user bash -i -c '
    complete -p varnock-cli >/dev/null 2>&1 ||
      $(complete -p -D 2>/dev/null | sed -n "s/.* -F \([^ ]*\) .*/\1/p") varnock-cli
    complete -p varnock-cli >/dev/null 2>&1 || exit 3
    function=$(complete -p varnock-cli | sed "s/.* -F \([^ ]*\) .*/\1/")
    n=0
    for line in "$@"; do
      echo "== $((++n))"
      read -ra COMP_WORDS <<<"${line//=/ = }"
      [[ $line == *" " ]] && COMP_WORDS+=("")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMP_LINE=$line; COMP_POINT=${#line}
      before=""
      [[ $line =~ (--[a-z-]+=)[^\ ]*$ ]] && before=${BASH_REMATCH[1]}
      COMPREPLY=()
      $function varnock-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      if ((${#COMPREPLY[@]})); then printf -- "$before%s\n" "${COMPREPLY[@]}"; fi
    done' bash "$@" 2>/dev/null </dev/null
}

# zsh: a new user's .zshrc runs compinit (as zsh's own new-user set-up
# does), after what the install said to add; the lines are typed into the
# real shell (zsh_complete.zsh).
complete_zsh() {
  follow_advice zsh
  echo 'autoload -Uz compinit && compinit' >>"$home/.zshrc"
  # The driver goes in the home, which its user can read wherever the tree lies.
  cp "$here/zsh_complete.zsh" "$home/.varnock-test/"
  hand_over
  as_user zsh -f "$home/.varnock-test/zsh_complete.zsh" "$home" "$user_path" "$home/.varnock-test/zsh" "$@" ||
    return
  local n
  for ((n = 1; n <= $#; n++)); do
    echo "== $n"
    # "WORD<tab>WORD  -- DESCRIPTION", as _describe shows it: the description alone.
    sed 's/\t[^\t]* -- /\t/' "$home/.varnock-test/zsh.$n"
  done
}

# fish: complete -C, in fish started as a new user's login starts it.
complete_fish() {
  follow_advice fish
  hand_over
  as_user fish -c 'set n 0; for line in $argv; set n (math $n + 1); echo "== $n"; complete -C $line; end' \
    -- "$@"
}

# answer N: the Nth command line's answer, from what complete_SHELL printed.
answer() { awk -v n="== $1" '/^== [0-9]+$/ { here = ($0 == n); next } here' <<<"$offered"; }
words() { answer "$1" | cut -f1; }
# description N WORD: WORD's description in the Nth answer.
description() { answer "$1" | awk -F '\t' -v word="$2" '$1 == word { print $2 }'; }

complete_in() {
  local shell=$1 files=abc.txt
  new_home
  local lines=(
    "varnock-cli hash -a md5,sh"                          # 1
    "varnock-cli hash -a ripemd"                          # 2
    "varnock-cli hash --algorithm=md5,sh"                 # 3
    "varnock-cli hash -a md5,sha1,"                       # 4
    "varnock-cli hash -a "                                # 5
    "varnock-cli hash -a md5,al"                          # 6
    "varnock-cli hash --algorithm="                       # 7
    "varnock-cli hash -j "                                # 8
    "varnock-cli sha2"                                    # 9
    "varnock-cli 11"                                      # 10
    "varnock-cli RipeMD-1"                                # 11
    "varnock-cli Char"                                    # 12
    "varnock-cli ha"                                      # 13
    "varnock-cli --cut md"                                # 14
    "varnock-cli --ve"                                    # 15
    "varnock-cli hash --"                                 # 16
    "varnock-cli hash -a md5 --ta"                        # 17
    "varnock-cli hash ab"                                 # 18
    "varnock-cli hash -c ab"                              # 19
    "varnock-cli hash -r ab"                              # 20
    "varnock-cli sha256 "                                 # 21
  )
  offered=$("complete_$shell" "${lines[@]}") || {
    fail "$shell: the completion for varnock-cli was not loaded (status $?)"
    return 0
  }
  local all_but_md5_sha1
  all_but_md5_sha1=$(printf 'md5,sha1,%s\n' $(grep -vx -e md5 -e sha1 <<<"$algorithms"))
  # Every algorithm whose name starts so, from the program's own table.
  with_sh=$(printf 'md5,%s\n' $(grep '^sh' <<<"$algorithms"))
  expect "$shell: hash -a md5,sh" "$(words 1)" "$with_sh"
  expect "$shell: hash -a ripemd" "$(words 2)" "ripemd128 ripemd160 ripemd256"
  expect "$shell: hash --algorithm=md5,sh" "$(words 3)" "$(printf -- '--algorithm=%s\n' $with_sh)"
  expect "$shell: hash -a md5,sha1, (each once, no all)" "$(words 4)" "$all_but_md5_sha1"
  expect "$shell: hash -a (every algorithm, and all)" "$(words 5)" "$algorithms all"
  expect "$shell: hash -a md5,al" "$(words 6)" ""
  expect "$shell: hash --algorithm=" "$(words 7)" "$(printf -- '--algorithm=%s\n' $algorithms all)"
  expect "$shell: hash -j (a number)" "$(words 8)" ""
  has "$shell: sha2" "$(words 9)" sha256
  has "$shell: 11" "$(words 10)" 110 111 119
  has "$shell: RipeMD-1" "$(words 11)" RipeMD-128 RipeMD-160
  local label="Char(s) > Hex"
  [[ $shell == bash ]] && label=$(printf '%q' "$label")
  has "$shell: Char" "$(words 12)" "$label"
  has "$shell: ha" "$(words 13)" hash
  has "$shell: --cut md" "$(words 14)" md2 md4 md5
  has "$shell: --ve" "$(words 15)" --version
  has "$shell: hash --" "$(words 16)" --tag --check --algorithm --ignore-missing
  has "$shell: hash -a md5 --ta" "$(words 17)" --tag
  has "$shell: hash ab" "$(words 18)" "$files"
  has "$shell: hash -c ab" "$(words 19)" "$files"
  has "$shell: hash -r ab" "$(words 20)" "$files"
  expect "$shell: sha256 (a text)" "$(words 21)" ""
  if [[ $shell != bash ]]; then
    # Each option's description, as its help gives it.
    [[ $(description 17 --tag) == "'NAME (FILE) = DIGEST' lines"* ]] ||
      fail "$shell: --tag's description: '$(description 17 --tag)'"
    [[ $(description 16 --check) == "check the sums that each FILE lists"* ]] ||
      fail "$shell: --check's description: '$(description 16 --check)'"
    [[ $(description 15 --version) == "show the version"* ]] ||
      fail "$shell: --version's description: '$(description 15 --version)'"
  fi
}

# A part for the package's shells runs in the namespace where ROOT's
# folders are bound over the system's.
shell_part() {
  local shell=$1
  shift
  needs "$shell" "$@" || return 0
  if [[ -n $root ]] && ! $bound; then
    skip "$shell" "the package's folders cannot be bound over the system's (that needs root and unshare)"
    return 0
  fi
  complete_in "$shell"
}
part_bash() { shell_part bash bash bash-completion; }
part_zsh() { shell_part zsh zsh; }
part_fish() { shell_part fish fish; }

# ---- uninstall --------------------------------------------------------------------
# The build's uninstall target (as `cmake --build BUILD --target uninstall`
# runs it) takes every file of the install away.
part_uninstall() {
  [[ -n $build ]] || { fail "uninstall: no --build"; return 0; }
  cmake -DMANIFEST="$build/install_manifest.txt" -P "$source_dir/cmake/uninstall.cmake" >/dev/null ||
    fail "uninstall: the uninstall target failed"
  local left
  left=$(find "$prefix" ! -type d)
  [[ -z $left ]] || fail "uninstall: left $left"
}

new_home
for part in "${parts[@]}"; do
  "part_$part"
done

if ((failed)); then
  echo "installed varnock-cli: FAILED"
  exit 1
fi
if ((${#skipped[@]})); then
  [[ -n ${VARNOCK_SKIPS:-} ]] && printf '%s\n' "${skipped[@]}" >>"$VARNOCK_SKIPS"
  if [[ ${CI:-} == true ]]; then
    echo "installed varnock-cli: a part was skipped, which fails with CI=true"
    exit 1
  fi
  exit 77
fi
echo "installed varnock-cli in $prefix: ${parts[*]}"
