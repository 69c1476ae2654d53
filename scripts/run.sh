#!/usr/bin/env bash
# Installs what is missing, builds, and starts the suite from the build tree.
# Results files are written to the folder this script is started from.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh"
if [ -x "$here/build/bin/WORDMER1" ]; then
    exec "$here/build/bin/WORDMER1"
fi
exec "$here/build/bin/731"
