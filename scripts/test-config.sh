# Sourced by scripts/test and scripts/fuzz: one clang build (ASan, UBSan and libFuzzer's coverage) serves the tests
# and the fuzz targets, so CI compiles the program once for both.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Precompiled headers change nothing that ccache needs to see, but it has to be told so.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
test_build=build/test
jobs="${JOBS:-$(nproc)}"
configure_test_build() {
  CC=clang CXX=clang++ cmake -S . -B "$test_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAMPORA_SANITIZE=ON \
    -DAMPORA_FUZZ=ON -DAMPORA_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1" -DCMAKE_CXX_FLAGS_DEBUG="-g1" >/dev/null
}
