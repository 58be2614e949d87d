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

  case $prev in
    -d | --device)
      # The devices' indexes and nodes, as tvfm-ctl lists them.
      local listed
      listed=$("${COMP_WORDS[0]}" list 2>/dev/null | cut -f1,3 | tr '\t' ',' | tr ',' '\n' | grep -vx -- -)
      mapfile -t COMPREPLY < <(compgen -W "$listed" -- "$cur")
      return
      ;;
  esac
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
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    return
  fi
  local values
  values=$(_tvfm_ctl_words "values $prev")
  if [[ -n $values ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
    return
  fi

  # A command takes its own options until the next command.
  local i own all_own line
  all_own=$(while IFS= read -r line; do
    [[ $line == "options "*": "* ]] && printf '%s\n' "${line#*: }"
  done <<<"$table")
  for ((i = COMP_CWORD - 1; i > 0; i--)); do
    own=$(_tvfm_ctl_words "options ${COMP_WORDS[i]}")
    if [[ -n $own ]]; then
      mapfile -t COMPREPLY < <(compgen -W "$own $commands" -- "$cur")
      return
    fi
    # Its own options, and an operand (a file name, a number), stand between it and the word.
    [[ " $all_own " == *" ${COMP_WORDS[i]} "* ]] && continue
    [[ ${COMP_WORDS[i]} != -* && " $commands " != *" ${COMP_WORDS[i]} "* ]] && continue
    break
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
