#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
"$(dirname "$0")/install-missing.sh" cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsqlite3-dev \
  sqlite3 nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core libpng-dev \
  libcli11-dev
