# Shared set-up for scripts/play, scripts/test and scripts/bench: install what a fresh
# Debian 12 machine lacks, then configure and build. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libegl-mesa0 libgl1-mesa-dri
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev openssl
  libtbb-dev libfmt-dev libopenal-dev libfribidi-dev
  fonts-dejavu-core fonts-droid-fallback fonts-nanum
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev locales
)
# The locales whose money the tests read; a fresh Debian has only C.
LOCALES=(de_DE ro_RO en_US)

install_missing_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
  install_missing_locales
}

install_missing_locales() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for name in "${LOCALES[@]}"; do
    locale -a 2>/dev/null | grep -qix "${name}.utf-\\?8" && continue
    $sudo localedef -i "$name" -f UTF-8 "${name}.UTF-8"
  done
}

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
  local build_dir="$1"; shift
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$build_dir" -G Ninja "$@"
  fi
  cmake --build "$build_dir" --parallel "$(nproc)"
}

# print_failed_test_outputs LAST_TEST_LOG: repeats, at the very end, the whole output of every
# failed try of a test, so the tail of a long run still says why (a crash report included).
print_failed_test_outputs() {
  local log="$1"
  [ -f "$log" ] && grep -q '^Test Failed\.' "$log" || return 0
  echo "==== Output of every failed try ===="
  awk '
    /^[0-9]+\/[0-9]+ Testing: / { section = ""; inside = 1 }
    inside { section = section $0 "\n" }
    inside && /time elapsed:/ {
      inside = 0
      if (section !~ /\nTest Passed\.\n/) printf "%s\n", section
    }
  ' "$log" | tail -n 400
}
