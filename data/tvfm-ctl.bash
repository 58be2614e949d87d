# bash completion for tvfm-ctl: its options, its commands and their arguments. The words come
# from the program itself (tvfm-ctl --complete), which takes them from its command table.

_tvfm_ctl() {
  local cur prev table
  COMPREPLY=()
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  table=$("${COMP_WORDS[0]}" --complete 2>/dev/null) || return
  # The words of one line of the table: "KEY: WORD...".
  _tvfm_ctl_words() {
    local line
    while IFS= read -r line; do
      [[ $line == "$1: "* ]] && printf '%s\n' "${line#"$1: "}"
    done <<<"$table"
  }
  local commands options
  commands=$(_tvfm_ctl_words commands)
  options=$(_tvfm_ctl_words options)

  # -d and --device take a device: its index or one of its nodes, as tvfm-ctl lists them. Bash
  # makes "--device=VALUE" three words, "--device", "=" and VALUE ("=" the word typed while no
  # VALUE is); where "=" does not break words it is one.
  local device prefix=
  if [[ $cur == = && $prev == --device ]]; then
    device=
  elif [[ $prev == -d || $prev == --device ]]; then
    device=$cur
  elif [[ $prev == = && $COMP_CWORD -ge 2 && ${COMP_WORDS[COMP_CWORD - 2]} == --device ]]; then
    device=$cur
  elif [[ $cur == --device=* ]]; then
    prefix=--device=
    device=${cur#--device=}
  fi
  if [[ -v device ]]; then
    local listed
    listed=$("${COMP_WORDS[0]}" list 2>/dev/null | cut -f1,3 | tr '\t' ',' | tr ',' '\n' | grep -vx -- -)
    mapfile -t COMPREPLY < <(compgen -P "$prefix" -W "$listed" -- "$device")
    return
  fi
  # A saved station's name, each one word; none matches: nothing to offer.
  if [[ " $(_tvfm_ctl_words names) " == *" $prev "* ]]; then
    # An option in its place (tune --last); no saved name begins with "-".
    if [[ $cur == -* ]]; then
      mapfile -t COMPREPLY < <(compgen -W "$(_tvfm_ctl_words "values $prev")" -- "$cur")
      return
    fi
    # The word as typed, its quote and backslashes taken away (the offered names hold none).
    local typed=${cur#[\"\']} name
    typed=${typed//\\/}
    while IFS= read -r name; do
      [[ $name == "$typed"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
    done < <(_tvfm_ctl_words station)
    return
  fi
  # A number follows: nothing to offer.
  [[ " $(_tvfm_ctl_words number) " == *" $prev "* ]] && return
  # A file name follows: the files.
  if [[ " $(_tvfm_ctl_words file) " == *" $prev "* ]]; then
    # As file names: a folder's with its slash, a name's spaces quoted (outside a completion, as
    # in a test, there is no compopt to ask).
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    return
  fi
  local values
  values=$(_tvfm_ctl_words "values $prev")
  if [[ -n $values ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
    return
  fi

  # A command takes its own options until the next command or a global option; its operand (a
  # file name, a number, a name) and its own options stand between it and the word.
  local i word own
  for ((i = COMP_CWORD - 1; i > 0; i--)); do
    word=${COMP_WORDS[i]}
    if [[ " $commands " == *" $word "* ]]; then
      own=$(_tvfm_ctl_words "options $word")
      if [[ -n $own ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$own $commands" -- "$cur")
        return
      fi
      break
    fi
    [[ " $options " == *" $word "* || $word == -d?* || $word == --device=* ]] && break
  done

  # After "--" every word is a command or a command's argument.
  local word
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    [[ $word == -- ]] && options=
  done

  if [[ $cur == -* && -n $options ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  else
    mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
  fi
}
complete -F _tvfm_ctl tvfm-ctl
