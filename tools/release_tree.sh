# The optimised tree build/release, sourced by run.sh and test.sh: the program and the update
# program's stand-in, built with the machine's own compiler as the run command builds them. The
# whole test run builds it too, so that code only the sanitizer tree's compiler accepts is caught
# before the run command meets it.
build_release_program() {
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGW_TESTS=OFF -DGW_BENCH=OFF >/dev/null
  cmake --build build/release --target configurator Ethernet_Update
}
