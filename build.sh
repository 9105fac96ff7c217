#!/bin/sh
# One entry point for users and maintainers:
#   ./build.sh run [FILE.LVX]   install what is missing, build, start the program
#   ./build.sh test             install what is missing, build, run every test
#   ./build.sh build            install what is missing, build
#   ./build.sh bench            build and run the benchmarks
#   ./build.sh pacchetto        build and make the Debian package (build/lvx_VERSION_ARCH.deb)
set -e
cd "$(dirname "$0")"
./setup.sh
BUILD_TYPE="${LVX_BUILD_TYPE:-RelWithDebInfo}"
# LVX_WERROR=ON (as CI sets it) turns every compiler warning into an error.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DLVX_WERROR="${LVX_WERROR:-OFF}" >/dev/null
cmake --build build

what="${1:-build}"
[ $# -gt 0 ] && shift
case "$what" in
    run)   exec ./build/lvx "$@" ;;
    test)  cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@" ;;
    bench) for b in build/bench/bench_*; do [ -x "$b" ] && "$b" "$@"; done ;;
    pacchetto) cd build && cpack -G DEB && ls -1 "$PWD"/lvx_*.deb ;;
    build) ;;
    *) echo "uso: ./build.sh [run [FILE.LVX]|test|build|bench|pacchetto]" >&2; exit 2 ;;
esac
