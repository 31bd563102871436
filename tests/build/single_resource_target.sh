#!/usr/bin/env bash
# Builds the window icon's resource library alone from a fresh configure with CMake's default
# generator (Unix Makefiles, as packagers and several IDEs use): the pictures it compiles in are
# made in another directory, so the library must wait for them itself, not through a target
# that depends on it. Ninja hides a missing dependency; Makefiles show it.
#   single_resource_target.sh <source folder> <scratch folder>
set -euo pipefail
source_dir=$1
build_dir=$2
rm -rf "$build_dir"
cmake -S "$source_dir" -B "$build_dir" -G "Unix Makefiles" -DBUILD_TESTING=OFF \
    -DVECTORS_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" --target vectors_ui_shared_resources_1 -j "$(nproc)"
rm -rf "$build_dir"
