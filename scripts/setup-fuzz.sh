#!/usr/bin/env bash
# Installs the Debian packages the fuzz build needs (clang with its sanitizer and libFuzzer
# runtimes), only those that are missing.
set -euo pipefail
"$(dirname "$0")/install-missing.sh" clang libclang-rt-14-dev sqlite3
