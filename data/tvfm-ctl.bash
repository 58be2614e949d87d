# bash completion for tvfm-ctl: its options, its commands and their arguments.

_tvfm_ctl() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  local commands="list select play stop tune seek signal volume scan"
  local options="--trace --json -d --device -h --help --version --"

  case $prev in
    -d | --device)
      # The devices' indexes and nodes, as tvfm-ctl lists them.
      local listed
      listed=$("${COMP_WORDS[0]}" list 2>/dev/null | cut -f1,3 | tr '\t,' '\n\n' | grep -vx -- -)
      COMPREPLY=($(compgen -W "$listed" -- "$cur"))
      return
      ;;
    seek)
      COMPREPLY=($(compgen -W "up down" -- "$cur"))
      return
      ;;
    tune | --seconds)
      return  # a number
      ;;
  esac

  # play takes its own options until the next command.
  local i
  for ((i = COMP_CWORD - 1; i > 0; i--)); do
    case ${COMP_WORDS[i]} in
      play)
        COMPREPLY=($(compgen -W "--seconds --wait --keep $commands" -- "$cur"))
        return
        ;;
      --seconds | --wait | --keep) ;;
      *) break ;;
    esac
  done

  # After "--" every word is a command or a command's argument.
  local word options=$options
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    [[ $word == -- ]] && options=
  done

  if [[ $cur == -* && -n $options ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
  else
    COMPREPLY=($(compgen -W "$commands" -- "$cur"))
  fi
}
complete -F _tvfm_ctl tvfm-ctl
