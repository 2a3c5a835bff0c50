#!/bin/sh
# Installs varnock-cli from this folder: the program, its man page, the
# completions for bash, zsh and fish, the README, the changes and the
# licence; or removes what an earlier run installed.
#
# usage: ./install.sh [--prefix DIR] [--uninstall]
#   DIR, an absolute folder, defaults to /usr/local when run as root, else
#   to ~/.local.
#
# Each completion goes to the folder under DIR that its shell searches by
# itself, asked of the shell in a clean environment (only HOME and PATH, as
# at a console or SSH login); where no folder under DIR is searched, the
# last lines say what to add to the shell's start-up file. A list of what
# was installed, and of the folders made for it, stays beside the README
# (share/doc/varnock/installed), and --uninstall removes exactly those.
#
# cmake --install asks the same of this script:
#   install.sh --completion-folders DIR   one line "SHELL FOLDER" for each
#   install.sh --advice DIR               the lines to end the install with
set -eu
umask 022   # files and folders that every user reads and only the owner changes
here=$(cd "$(dirname "$0")" && pwd)
HOME=${HOME:-/}
manifest_path=share/doc/varnock/installed

usage() {
  echo "usage: $0 [--prefix DIR] [--uninstall]   (default DIR: /usr/local as root, else ~/.local)"
}

# ---- where each shell looks ----------------------------------------------------
# probe COMMAND...: its output in a clean environment, only HOME and PATH,
# with a scratch home so that nothing of the user's is read or written,
# whose name is put back as the user's home in what it says.
probe() {
  home=$(mktemp -d "${TMPDIR:-/tmp}/varnock-probe.XXXXXX")
  /usr/bin/env -i HOME="$home" PATH="$PATH" "$@" 2>/dev/null | sed "s|^$home/|$HOME/|" || true
  rm -rf "$home"
}

has() { command -v "$1" >/dev/null 2>&1; }

# searched_folders SHELL: the folders where SHELL looks for completions by
# itself, one a line; nothing when the shell is not installed.
searched_folders() {
  case $1 in
    bash)  # bash-completion's loader: the user's folder, then XDG_DATA_DIRS's default
      if has bash && [ -f /usr/share/bash-completion/bash_completion ]; then
        printf '%s\n' "$HOME/.local/share/bash-completion/completions" \
          /usr/local/share/bash-completion/completions /usr/share/bash-completion/completions
      fi ;;
    zsh) has zsh && probe zsh -f -c 'print -rl -- $fpath' ;;
    fish) has fish && probe fish -c 'printf "%s\n" $fish_complete_path' ;;
  esac
  return 0
}

# candidates SHELL: the folders under the prefix that SHELL's completion can
# go to, the usual one first.
candidates() {
  case $1 in
    bash) echo share/bash-completion/completions ;;
    zsh) echo share/zsh/site-functions share/zsh/vendor-completions ;;
    fish) echo share/fish/vendor_completions.d ;;
  esac
}

# completion_folder SHELL: the first candidate that SHELL searches, else the
# usual one.
completion_folder() {
  searched=$(searched_folders "$1")
  for folder in $(candidates "$1"); do
    if printf '%s\n' "$searched" | grep -qxF "$prefix/$folder"; then
      echo "$folder"
      return
    fi
  done
  set -- $(candidates "$1")
  echo "$1"
}

completion_file() {
  case $1 in
    bash) echo varnock-cli ;;
    zsh) echo _varnock-cli ;;
    fish) echo varnock-cli.fish ;;
  esac
}

quoted() {  # a path as a shell word: single quotes where it needs them
  case $1 in
    *[!A-Za-z0-9/._+~-]*) printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")" ;;
    *) printf '%s' "$1" ;;
  esac
}

# advice: what to add where a shell does not search the folder its
# completion went to.
advice() {
  for shell in bash zsh fish; do
    has "$shell" || continue
    folder=$prefix/$(completion_folder "$shell")
    searched_folders "$shell" | grep -qxF "$folder" && continue
    case $shell in
      bash)
        echo "bash-completion does not look in $folder by itself: add this line to ~/.bashrc:"
        echo "  source $(quoted "$folder/varnock-cli")" ;;
      zsh)
        echo "zsh does not look in $folder by itself: add this line to ~/.zshrc, above compinit:"
        echo "  fpath=($(quoted "$folder") \$fpath)" ;;
      fish)
        echo "fish does not look in $folder by itself (without XDG_DATA_DIRS, as at a console):"
        echo "add this line to ~/.config/fish/config.fish:"
        echo "  set -p fish_complete_path $(quoted "$folder")" ;;
    esac
  done
  case ":$PATH:" in
    *":$prefix/bin:"*) ;;
    *) echo "$prefix/bin is not on your PATH: add it to use varnock-cli by name." ;;
  esac
}

# ---- the command line -------------------------------------------------------------
if [ "$(id -u)" -eq 0 ]; then
  prefix=/usr/local
else
  prefix=$HOME/.local
fi
mode=install
while [ $# -gt 0 ]; do
  case $1 in
    --prefix)
      [ $# -ge 2 ] || { usage >&2; exit 2; }
      prefix=$2
      shift 2 ;;
    --prefix=*) prefix=${1#--prefix=}; shift ;;
    --uninstall) mode=uninstall; shift ;;
    --completion-folders | --advice)
      [ $# -eq 2 ] || { usage >&2; exit 2; }
      mode=${1#--}
      prefix=$2
      shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done
case $prefix in
  /*) ;;
  *)
    echo "$0: the prefix must be an absolute folder, such as /usr/local or $HOME/.local, not '$prefix'" >&2
    exit 2 ;;
esac
while [ "$prefix" != / ] && [ "${prefix%/}" != "$prefix" ]; do prefix=${prefix%/}; done

case $mode in
  completion-folders)
    for shell in bash zsh fish; do echo "$shell $(completion_folder "$shell")"; done
    exit 0 ;;
  advice) advice; exit 0 ;;
esac

# ---- uninstall ----------------------------------------------------------------------
# remove_installed: the files that the list names, then the folders that
# the install made, deepest first, where nothing else has been put in them
# since; each removal said on standard output.
remove_installed() {
  list=$(cat "$prefix/$manifest_path")
  printf '%s\n' "$list" | sed -n 's/^file //p' | while IFS= read -r path; do
    rm -f "$prefix/$path"
    echo "  removed $prefix/$path"
  done
  rm -f "$prefix/$manifest_path"
  printf '%s\n' "$list" | sed -n 's/^folder //p' | sort -r | while IFS= read -r path; do
    if rmdir "$prefix/$path" 2>/dev/null; then echo "  removed $prefix/$path/"; fi
  done
}

if [ $mode = uninstall ]; then
  [ -f "$prefix/$manifest_path" ] || {
    echo "$0: $prefix/$manifest_path is missing: install.sh installed nothing into $prefix" >&2
    exit 1
  }
  echo "varnock-cli out of $prefix:"
  remove_installed
  exit 0
fi

# ---- install ----------------------------------------------------------------------
made=""
# folder FOLDER: PREFIX/FOLDER, made (and noted) where it is missing.
folder() {
  path=$1
  missing=""
  while [ -n "$path" ] && [ "$path" != . ] && [ ! -d "$prefix/$path" ]; do
    missing="$path
$missing"
    path=$(dirname "$path")
  done
  mkdir -p "$prefix/$1"
  made="$made$missing"
}
installed=""
# put MODE FILE FOLDER: FILE (from this folder) into PREFIX/FOLDER.
put() {
  folder "$3"
  cp "$here/$2" "$prefix/$3/"
  chmod "$1" "$prefix/$3/$(basename "$2")"
  installed="$installed$3/$(basename "$2")
"
  echo "  $prefix/$3/$(basename "$2")"
}

# An earlier install is removed first, so that the list stays exact when
# a completion's folder has changed since.
[ ! -f "$prefix/$manifest_path" ] || remove_installed >/dev/null
echo "varnock-cli @VERSION@ into $prefix:"
put 755 bin/varnock-cli bin
put 644 share/man/man1/varnock-cli.1 share/man/man1
for shell in bash zsh fish; do
  set -- $(candidates "$shell")   # this folder holds each in its usual place
  put 644 "$1/$(completion_file "$shell")" "$(completion_folder "$shell")"
done
put 644 README.md share/doc/varnock
put 644 CHANGELOG.md share/doc/varnock
put 644 LICENSE share/doc/varnock
{
  printf '%s' "$installed" | sed 's/^/file /'
  printf '%s' "$made" | sed '/^$/d; s/^/folder /'
} >"$prefix/$manifest_path"
echo "The list of what was installed, for ./install.sh --uninstall: $prefix/$manifest_path"
advice
