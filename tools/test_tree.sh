# The sanitizer tree build/test, sourced by test.sh and fuzz.sh: one compile of every library with
# clang, AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzers' coverage, from which the
# test programs and the fuzz targets are linked alike. No benchmarks: they measure optimised code.
# A tree configured earlier with another compiler is configured afresh: CMake would start its
# cache over itself, but with the options of the old tree, which the fuzz option refuses.
configure_test_tree() {
  local fresh=()
  if [ -f build/test/CMakeCache.txt ] &&
     ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' build/test/CMakeCache.txt; then
    fresh=(--fresh)
  fi
  cmake "${fresh[@]}" -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DGW_SANITIZE=ON -DGW_FUZZ=ON -DGW_WERROR=ON -DGW_BENCH=OFF >/dev/null
}
