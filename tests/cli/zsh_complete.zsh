# zsh -f zsh_complete.zsh HOME PATH OUT LINE...
#
# Types each LINE and a tab into an interactive zsh, started in a clean
# environment (only HOME and PATH, so it reads HOME/.zshrc as a user's
# shell would), and writes what the completion system offered into OUT.N
# for the Nth line: "WORD<tab>DESCRIPTION", or "WORD" where there is none.
# The shell's own completion runs, compinit's, with the completion function
# it found in its fpath; only compadd is wrapped, to note each match it
# is given (after the function's compset, as zsh matches it) before
# passing it on (the calls that only ask which words match, with -O, -A
# or -D, go on unchanged). Exit status 3 where the shell did not register the
# completion for varnock-cli.
zmodload zsh/zpty || exit 2
home=$1 path_=$2 out=$3
shift 3
zpty shell "env -i HOME=${(q)home} PATH=${(q)path_} zsh -i"

# read_until TEXT: reads the shell's output up to TEXT (10 s at most).
read_until() {
  local seen= chunk i
  for i in {1..100}; do
    if zpty -r -t shell chunk; then
      seen+=$chunk
      [[ $seen == *$1* ]] && return 0
    else
      sleep 0.1
    fi
  done
  print -r -- "zsh_complete: no '$1' from the shell in: $seen" >&2
  return 1
}

# The markers are printed as $((N+1)), so that the typed command line,
# which the terminal echoes, does not hold them.
zpty -w shell 'unsetopt auto_list list_ambiguous list_beep beep auto_menu; print READY$((1+1))'
read_until READY2 || exit 1
zpty -w shell '_varnock_noted_compadd() {
  local -a hits descriptions
  local i display= tab=$'\''\t'\''
  for (( i = 1; i < $#; i++ )); do
    [[ ${@[i]} == -- ]] && break
    [[ ${@[i]} == -d ]] && display=${@[i+1]}
  done
  if [[ " ${(j: :)@[1,i]} " == *\ -[OAD]\ * ]]; then builtin compadd "$@"; return; fi
  [[ -n $display ]] && descriptions=("${(@P)display}")
  builtin compadd -O hits ${display:+-D} ${display:+descriptions} "$@"
  for (( i = 1; i <= $#hits; i++ )); do
    print -r -- "$IPREFIX$hits[i]${descriptions[i]:+$tab$descriptions[i]}"
  done >>$VARNOCK_NOTES
  builtin compadd "$@"
}
compadd() { _varnock_noted_compadd "$@" }
print -r -- ${_comps[varnock-cli]:-none} >'"${(q)out}"'.function
print SET$((1+1))'
read_until SET2 || exit 1
[[ $(<$out.function) == _varnock-cli ]] || exit 3

n=0
for line in "$@"; do
  (( n++ ))
  : >$out.$n
  zpty -w shell "VARNOCK_NOTES=${(q)out}.$n"
  zpty -w -n shell "$line"$'\t'
  zpty -w -n shell $'\C-e\C-u'    # the line, whatever the tab made of it, wiped
  zpty -w shell "print END$n\$((1+1))"
  read_until "END${n}2" || exit 1
done
zpty -d shell
