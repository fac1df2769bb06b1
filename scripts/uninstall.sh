#!/usr/bin/env bash
# Removes what ./scripts/run.sh installed for the user under ~/.local: the
# program, its libraries, the manual, the receiver's access rule, the desktop
# entry and the icons. The list is the one the install wrote itself
# (build/run/install_manifest.txt); only the files it names under the prefix
# are removed, and then the program's own folder share/corvane once it is
# empty. Nothing else is touched: shared folders such as bin or
# share/applications stay, and so do files of other programs.
#
#   ./scripts/uninstall.sh [--prefix DIR] [--manifest FILE]
set -euo pipefail
cd "$(dirname "$0")/.."

PREFIX=${HOME}/.local
MANIFEST=build/run/install_manifest.txt
usage() { echo "usage: $0 [--prefix DIR] [--manifest FILE]" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case "$1" in
    --prefix) [ $# -ge 2 ] || usage; PREFIX=$2; shift 2 ;;
    --manifest) [ $# -ge 2 ] || usage; MANIFEST=$2; shift 2 ;;
    *) usage ;;
  esac
done

if [ ! -f "$MANIFEST" ]; then
  echo "uninstall: $MANIFEST not found; it is written by ./scripts/run.sh when it installs" >&2
  exit 1
fi
# Made absolute, links kept: the manifest names the prefix as the install was given it.
PREFIX=$(realpath -ms -- "$PREFIX")

removed=0
while IFS= read -r path || [ -n "$path" ]; do
  [ -n "$path" ] || continue
  # A path with "." or ".." parts could lead out of the prefix.
  case "/$path/" in
    */./*|*/../*) echo "uninstall: skipped $path: not a plain path" >&2; continue ;;
  esac
  case "$path" in
    "$PREFIX"/*) ;;
    *) echo "uninstall: skipped $path: not under $PREFIX" >&2; continue ;;
  esac
  if [ -f "$path" ] || [ -L "$path" ]; then
    rm -f -- "$path"
    removed=$((removed + 1))
  fi
done <"$MANIFEST"
rmdir -- "$PREFIX/share/corvane" 2>/dev/null || true
echo "uninstall: removed $removed files from $PREFIX"

RULE=/etc/udev/rules.d/70-corvane-receiver.rules
if [ -e "$RULE" ]; then
  echo "The receiver's access rule stays in place; to remove it as well:"
  echo "  sudo rm $RULE && sudo udevadm control --reload-rules"
fi
