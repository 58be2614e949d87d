#!/usr/bin/env bash
# The docs-coverage check passes on tvfm-ctl as it is, and fails, naming the man page and
# nothing else, for a command that the man page names only inside a longer word ("mute",
# where the page says "muted") and one that it does not name at all; the completion follows
# the command table by itself.
#   docs_coverage_test.sh TVFM_CTL
set -uo pipefail

ctl=$(realpath "$1")
root=$(dirname "$0")/../..
check=$root/scripts/lib/docs_coverage.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/support/failures.sh
. "$(dirname "$0")/../support/failures.sh"

"$check" "$ctl" >"$work/out" 2>&1 || fail "the check fails on tvfm-ctl as it is: $(cat "$work/out")"

# tvfm-ctl with one more command in its table, as its --help and --complete show it.
for planted in mute frobnicate; do
  cat >"$work/tvfm-ctl" <<STUB
#!/usr/bin/env bash
case \${1-} in
  --help) "$ctl" --help | sed '/^Commands:/a\\  $planted               a planted command' ;;
  --complete) "$ctl" --complete | sed 's/^commands: .*/& $planted/' ;;
  *) exec "$ctl" "\$@" ;;
esac
STUB
  chmod +x "$work/tvfm-ctl"
  grep -q "^  $planted " <("$work/tvfm-ctl" --help) || fail "$planted was not planted"
  if "$check" "$work/tvfm-ctl" >"$work/out" 2>&1; then
    fail "the check passed with $planted missing from the man page"
  elif [[ $(cat "$work/out") != "missing: man/tvfm-ctl.1: $planted" ]]; then
    fail "with $planted planted the check said: $(cat "$work/out")"
  fi
done

passed "the docs-coverage check finds a command missing from the man page"
