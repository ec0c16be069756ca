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
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
)

install_missing_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
  local build_dir="$1"; shift
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$build_dir" -G Ninja "$@"
  fi
  cmake --build "$build_dir" --parallel "$(nproc)"
}
