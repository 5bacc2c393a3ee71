# Sourced by the scripts: the two build configurations, both with clang.
# build/test: ASan, UBSan and libFuzzer's coverage; it serves the tests and the fuzz targets.
# build/run: what scripts/run starts (no sanitizers); the same tests run on it too, and it compiles the benchmarks
# (not run) so that a change of interface cannot break them unseen.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Depend mode takes the headers from the compiler's dependency file instead of running the preprocessor first,
# which on a cold cache cost more than the compile itself; precompiled headers need the sloppiness.
export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
test_build=build/test
run_build=build/run
jobs="${JOBS:-$(nproc)}"
configure_test_build() {
  CC=clang CXX=clang++ cmake -S . -B "$test_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAMPORA_SANITIZE=ON \
    -DAMPORA_FUZZ=ON -DAMPORA_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1" -DCMAKE_CXX_FLAGS_DEBUG="-g1" >/dev/null
}
configure_run_build() {
  CC=clang CXX=clang++ cmake -S . -B "$run_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAMPORA_SANITIZE=OFF \
    -DAMPORA_TESTS=ON -DAMPORA_BENCH=ON >/dev/null
}
# Builds the named targets of a build folder, or everything. moc and automoc free and allocate buffers of many
# megabytes per header; by default glibc maps each of them afresh and hands it back when freed, and the next one is
# faulted in again page by page. Both settings are needed to keep that memory in the heap: the mmap threshold alone
# still trims the heap's top at each free, and the trim threshold alone turns off glibc's growing mmap threshold, so
# every large buffer is mapped anew. glibc 2.36 takes thresholds this high (measured: automoc for one test program
# 305k page faults and 8.4-11.6 CPU-s with neither, 313k with the trim threshold only, 218k with the mmap threshold
# only, 296k with a 32 MiB mmap threshold, 55k and 3.1-3.6 CPU-s with both as below).
build_targets() {
  # shellcheck disable=SC2086
  GLIBC_TUNABLES=glibc.malloc.mmap_threshold=4294967296:glibc.malloc.trim_threshold=4294967296 \
    cmake --build "$1" -j "$jobs" ${2:+--target $2}
}
