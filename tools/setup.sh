#!/usr/bin/env bash
# Installs, only when missing, the Debian packages that building and running the configurator
# need; with --test also those that only the tests, the fuzz targets and the benchmarks need.
#   tools/setup.sh          what tools/run.sh needs
#   tools/setup.sh --test   and what tools/test.sh needs
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libpugixml-dev libcairo2-dev libpango1.0-dev libgtk-3-dev
  libjpeg62-turbo-dev libcurl4-openssl-dev libzip-dev zlib1g-dev libfreexl-dev libsqlite3-dev
  fonts-dejavu-core fonts-liberation2 xdg-utils
)
# The sanitizer tree is built with clang (libFuzzer); the tests read back what the system writes
# with outside readers (the office files with Python's openpyxl, python-docx, xlwt/xlrd and the
# office suite run headless, PDF pages with poppler and qpdf, the MIB with libsmi's smilint and
# smidump), drive the display with X tools and compare names with npm packages.
TEST_PACKAGES=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
  libjpeg-turbo-progs xvfb xdotool xcompmgr imagemagick libxml2-utils python3 npm
  poppler-utils qpdf smitools
  python3-openpyxl python3-docx python3-xlwt python3-xlrd libreoffice-calc-nogui libreoffice-writer-nogui
  # the web colour names of the colour picker, checked against an outside table
  python3-webcolors
  # another program on the desktop's clipboard, for the grid's clipboard tests
  xclip
  # the C library's locale sources, from which the tests make the user locales GTK would set
  locales
)

wanted=("${PACKAGES[@]}")
if [ "${1:-}" = "--test" ]; then
  wanted+=("${TEST_PACKAGES[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
  # Node.js from its makers' own packages carries npm and conflicts with Debian's npm.
  if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
