#!/bin/sh
# Runs the render benchmark on a virtual display with Mesa's software GL (llvmpipe).
# Usage: bench/render_xvfb.sh BUILD_DIR [benchmark flags...]
set -e
build=${1:?build folder, e.g. build/release}
shift
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
exec xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/bench_render_frame" "$@"
