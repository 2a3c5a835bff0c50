#!/usr/bin/env bash
# varnock-cli as installed, in parts: the program runs from PREFIX/bin
# (program); man finds and renders its page without a warning (man); bash,
# zsh and fish each load the completion from where they look for it and
# complete a few command lines (bash, zsh, fish).
#
# usage: install_test.sh [--install BUILD-FOLDER] PREFIX [PART...]
#   --install  first `cmake --install BUILD-FOLDER --prefix PREFIX`
#   PART       program, man, bash, zsh or fish; all of them when none
#
# A part whose tool is missing is skipped, with the reason, and the exit
# status is then 77 (CTest's "skipped") if nothing failed; with CI=true a
# skip fails instead, so that CI never loses a check unnoticed. Reasons
# are also added to the file VARNOCK_SKIPS names, if set.
set -euo pipefail
build=""
if [[ ${1:-} == --install ]]; then
  build=$2
  shift 2
fi
prefix=$(realpath -m "$1")
shift
parts=("$@")
((${#parts[@]})) || parts=(program man bash zsh fish)
if [[ -n $build ]]; then
  rm -rf "$prefix"
  cmake --install "$build" --prefix "$prefix" >/dev/null
fi
export PATH="$prefix/bin:$PATH" LC_ALL=C.UTF-8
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
    echo "SKIPPED $part: $tool is not installed"
    skipped+=("the installed program's $part part: $tool is not installed")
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

# ---- the program and its files -------------------------------------------------
part_program() {
[[ $(command -v varnock-cli) == "$prefix/bin/varnock-cli" ]] || fail "varnock-cli is not on PATH"
[[ $(varnock-cli sha256 abc) == ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad ]] ||
  fail "varnock-cli sha256 abc"
# The licence is LICENSE, or in a Debian package the copyright file.
for file in README.md "LICENSE copyright"; do
  compgen -G "$prefix/share/doc/varnock*/${file%% *}" >/dev/null ||
    compgen -G "$prefix/share/doc/varnock*/${file#* }" >/dev/null ||
    fail "share/doc/varnock*/$file missing"
done

}

# ---- the man page ------------------------------------------------------------------
part_man() {
needs man man groff || return 0
page=$(MANPATH="$prefix/share/man" man -w varnock-cli) || fail "man does not find varnock-cli"
[[ $page == "$prefix"/share/man/man1/varnock-cli.1* ]] || fail "man found $page"
warnings=$(MANPATH="$prefix/share/man" MANWIDTH=80 man --warnings=w varnock-cli 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man's warnings: $warnings"
zcat -f "$page" | groff -man -ww -z 2>"$scratch/groff" || fail "groff"
[[ ! -s $scratch/groff ]] || fail "groff's warnings: $(cat "$scratch/groff")"
# Every option that --help lists is in the page.
rendered=$(MANPATH="$prefix/share/man" MANWIDTH=200 man varnock-cli 2>/dev/null)
for option in $(varnock-cli --help | sed -n 's/^  \(-[^ ,]*\).*/\1/p'); do
  grep -qF -- "$option" <<<"$rendered" || fail "man page lacks $option"
done
grep -q '^EXIT STATUS' <<<"$rendered" || fail "man page lacks EXIT STATUS"
}

# ---- the completions ----------------------------------------------------------
# The algorithms the completions offer are those of `hash --list`.
algorithms=$(varnock-cli hash --list | cut -d' ' -f1)

# bash: bash-completion's loader finds the file in XDG_DATA_DIRS.
complete_bash() {
  XDG_DATA_DIRS="$prefix/share" bash -c '
    source /usr/share/bash-completion/bash_completion
    __load_completion varnock-cli || exit 3
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    $(complete -p varnock-cli | sed "s/.* -F \([^ ]*\) .*/\1/") varnock-cli "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
    printf "%s\n" "${COMPREPLY[@]}"' bash "$@"
}
# zsh: compinit registers it from fpath; compadd, compset and _files are
# stood in for, since they work only inside the line editor.
complete_zsh() {
  zsh -f -c '
    fpath=("$0/share/zsh/site-functions" $fpath)
    autoload -Uz compinit && compinit -u -d "$PWD/zcompdump"
    [[ $_comps[varnock-cli] == _varnock-cli ]] || exit 3
    compadd() {
      while [[ $1 == -* && $1 != -- ]]; do shift; done
      [[ $1 == -- ]] && shift
      local c
      for c in "$@"; do [[ $c == ${PREFIX}* ]] && print -r -- "$IPREFIX$c"; done
    }
    compset() {
      if [[ $1 == -P && $PREFIX == *,* ]]; then IPREFIX=${PREFIX%,*},; PREFIX=${PREFIX##*,}; fi
    }
    _files() { print -r -- "<files>"; }
    words=("$@"); CURRENT=$#; PREFIX=$words[-1]; IPREFIX=
    _varnock-cli' "$prefix" "$@"
}
# fish: complete -C, with the file found in the vendor folder (which
# fish's own configuration adds; a scratch home keeps the user's out).
complete_fish() {
  HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
    XDG_DATA_DIRS="$prefix/share" fish -c 'complete -C "$argv"' -- "$*" | cut -f1
}

complete_in() {
  local shell=$1
  local c=complete_$shell
  files=abc.txt
  [[ $shell == zsh ]] && files="<files>"
  if [[ $shell == bash ]]; then
    offered=$(bash -c 'source "$1"; echo $_varnock_cli_algorithms' bash \
      "$prefix/share/bash-completion/completions/varnock-cli")
    expect "$shell: the algorithms" "$(printf '%s\n' $offered)" "$algorithms all"
  fi
  expect "$shell: hash -a md5,sh" "$($c varnock-cli hash -a md5,sh)" "md5,sha0 md5,sha1 md5,sha256"
  expect "$shell: hash -a ripemd" "$($c varnock-cli hash -a ripemd)" "ripemd128 ripemd160 ripemd256"
  has "$shell: sha2" "$($c varnock-cli sha2)" sha256
  has "$shell: 11" "$($c varnock-cli 11)" 110 111 119
  has "$shell: RipeMD-1" "$($c varnock-cli RipeMD-1)" RipeMD-128 RipeMD-160
  label="Char(s) > Hex"
  [[ $shell == bash ]] && label=$(printf '%q' "$label")
  has "$shell: Char" "$($c varnock-cli Char)" "$label"
  has "$shell: ha" "$($c varnock-cli ha)" hash
  has "$shell: --cut md" "$($c varnock-cli --cut md)" md2 md4 md5
  has "$shell: --ve" "$($c varnock-cli --ve)" --version
  has "$shell: hash --" "$($c varnock-cli hash --)" --tag --check
  has "$shell: hash -a md5 --ta" "$($c varnock-cli hash -a md5 --ta)" --tag
  has "$shell: hash ab" "$($c varnock-cli hash ab)" "$files"
  has "$shell: hash -c ab" "$($c varnock-cli hash -c ab)" "$files"
  expect "$shell: sha256 (a text)" "$($c varnock-cli sha256 '')" ""
}

part_bash() { needs bash bash bash-completion && complete_in bash; return 0; }
part_zsh() { needs zsh zsh && complete_in zsh; return 0; }
part_fish() { needs fish fish && complete_in fish; return 0; }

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
