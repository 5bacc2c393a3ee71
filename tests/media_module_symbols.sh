#!/usr/bin/env bash
# The media module is opened with every symbol resolved at once; what its own libraries do not define must be
# exported by the program that opens it. Usage: media_module_symbols.sh <executable> <module>
set -euo pipefail
executable=$1 module=$2
needed=$(LC_ALL=C ldd -r "$module" 2>&1 | sed -n 's/^undefined symbol: \([^[:space:]]*\).*/\1/p' | sort -u)
[ -n "$needed" ] || { echo "the module leaves nothing to the program: $module"; exit 1; }
exported=$(nm -D --defined-only "$executable" | awk '{print $NF}' | sort -u)
missing=$(comm -23 <(printf '%s\n' "$needed") <(printf '%s\n' "$exported"))
if [ -n "$missing" ]; then
  echo "$(basename "$executable") does not export what $(basename "$module") needs:"
  printf '%s\n' "$missing" | c++filt
  exit 1
fi
echo "$(basename "$executable") exports all $(printf '%s\n' "$needed" | wc -l) symbols $(basename "$module") takes from it"
