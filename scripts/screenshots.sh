#!/usr/bin/env bash
# Regenerates the wizard's pictures in docs/: the main window in the calculator view (ElgcSlvl at 35 agents)
# and in the Visual Basic code view (ElgcSvcLevel), and the splash window. The windows are drawn on Qt's
# offscreen platform, so no display is needed; fonts are the closest families installed (DejaVu on Debian).
# Usage: bash scripts/screenshots.sh [BUILD_DIR]   (default build/, configured and built as needed)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

bash scripts/setup.sh
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target kelnwiz_screenshots
mkdir -p docs
QT_QPA_PLATFORM=offscreen "$build/wizard/shell/kelnwiz_screenshots" docs
