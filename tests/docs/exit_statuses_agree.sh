#!/usr/bin/env bash
# The manual page's EXIT STATUS names the same statuses as the README, whose
# tables give them for each way the program ends: a launcher reads either.
set -u
readme=$1 manual=$2

# The README: the status column of "How it ends", and the status of an
# unknown option in the table of command lines.
from_readme=$(
  {
    sed -n '/^| end | status |$/,/^$/p' "$readme" | tail -n +3 | awk -F'|' '{print $3}'
    grep -o 'ends with status [0-9]*' "$readme"
  } | grep -o '\b[0-9]\+\b' | sort -nu | tr '\n' ' ')
# The manual: the tags of the EXIT STATUS section.
from_manual=$(
  sed -n '/^\.SH EXIT STATUS$/,/^\.SH /p' "$manual" | grep -E '^\.BR? ' |
    grep -o '\b[0-9]\+\b' | sort -nu | tr '\n' ' ')

echo "README: $from_readme"
echo "manual: $from_manual"
[ -n "$from_readme" ] || { echo "FAILED: the README's tables give no status"; exit 1; }
[ "$from_readme" = "$from_manual" ] || { echo "FAILED: the manual's statuses are not the README's"; exit 1; }
echo passed
