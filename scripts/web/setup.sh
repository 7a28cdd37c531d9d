#!/usr/bin/env bash
# Installs the Debian packages the web build and its tests need, only those that are missing:
# emscripten, tcl (SQLite's sources generate their one-file form with tclsh), node and npm,
# chromium (the phone tests drive it), dpkg-dev (apt-get source).
set -euo pipefail
pkgs=(emscripten tcl nodejs npm chromium dpkg-dev ninja-build cmake python3)
missing=()
for p in "${pkgs[@]}"; do
  # A node from another package source counts: the tools only need the commands.
  case "$p" in nodejs|npm) command -v "${p/nodejs/node}" >/dev/null && continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
