#!/bin/sh
# Installs varnock-cli from this folder: the program, its man page, the
# completions for bash, zsh and fish, the README and the licence.
#
# usage: ./install.sh [--prefix DIR]
#   DIR defaults to /usr/local when run as root, else to ~/.local.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if [ "$(id -u)" -eq 0 ]; then
  prefix=/usr/local
else
  prefix=$HOME/.local
fi
case "${1-}" in
  --prefix) [ $# -eq 2 ] || { echo "usage: $0 [--prefix DIR]" >&2; exit 2; }; prefix=$2 ;;
  --prefix=*) prefix=${1#--prefix=} ;;
  "") ;;
  -h | --help) echo "usage: $0 [--prefix DIR]   (default: /usr/local as root, else ~/.local)"; exit 0 ;;
  *) echo "usage: $0 [--prefix DIR]" >&2; exit 2 ;;
esac

# put MODE FILE FOLDER: FILE (from this folder) into PREFIX/FOLDER.
put() {
  mkdir -p "$prefix/$3"
  cp "$here/$2" "$prefix/$3/"
  chmod "$1" "$prefix/$3/$(basename "$2")"
  echo "  $prefix/$3/$(basename "$2")"
}

echo "varnock-cli @VERSION@ into $prefix:"
put 755 bin/varnock-cli bin
put 644 share/man/man1/varnock-cli.1 share/man/man1
put 644 share/bash-completion/completions/varnock-cli share/bash-completion/completions
put 644 share/zsh/site-functions/_varnock-cli share/zsh/site-functions
put 644 share/fish/vendor_completions.d/varnock-cli.fish share/fish/vendor_completions.d
put 644 README.md share/doc/varnock
put 644 LICENSE share/doc/varnock

case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *) echo "$prefix/bin is not on your PATH: add it to use varnock-cli by name." ;;
esac
