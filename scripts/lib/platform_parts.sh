#!/usr/bin/env bash
# platform/'s parts stand in the order of platform_parts in platform/CMakeLists.txt, and each
# includes only itself and the parts before it; the Windows headers that stand in for a part
# keep the same rule. Prints every include that runs back up and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/../.."

read -r -a parts < <(sed -n 's/^set(platform_parts \(.*\))$/\1/p' platform/CMakeLists.txt)
[[ ${#parts[@]} -gt 0 ]] || { echo "no platform_parts in platform/CMakeLists.txt" >&2; exit 1; }
declare -A rank
for i in "${!parts[@]}"; do rank[${parts[$i]}]=$i; done

status=0
for root in platform platform/windows/include/platform; do
  for part in "${parts[@]}"; do
    [[ -d $root/$part ]] || continue
    while IFS=: read -r file line included; do
      target=${included#*\"platform/}
      target=${target%%/*}
      [[ -n ${rank[$target]:-} ]] || continue
      if ((rank[$target] > rank[$part])); then
        echo "$file:$line: $part includes $target, which stands above it" >&2
        status=1
      fi
    done < <(grep -Hn '#include "platform/[a-z0-9_]*/' "$root/$part"/* || true)
  done
done
exit "$status"
