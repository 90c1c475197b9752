#!/usr/bin/env bash
# Installs the Debian packages TOVRIX needs that this machine lacks.
# As root it runs apt-get; otherwise it prints the exact command and stops.
# Usage: scripts/install-deps.sh [--peers] [--hosts] [--cross-arm64]
#   --peers adds the peer-benchmark packages, --hosts the real LV2 hosts the host tests drive,
#   --cross-arm64 the aarch64 cross compilers, qemu-user and the :arm64 libraries the cross build
#   links (Debian multiarch; the arm64 architecture is added first where it is missing). No
#   :arm64 GNUstep: it cannot be installed beside this machine's, and the cross compiler has no
#   Objective-C++, so that build has no Cocoa editor (TOVRIX_COCOA_VIEW=OFF).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libplist-dev libsndfile1-dev libfftw3-dev
  clang libclang-rt-14-dev clang-format-14 libc++-14-dev libc++abi-14-dev python3
  liblilv-dev lv2-dev lilv-utils lv2file sordi serdi sox
  libx11-dev libxext-dev libxtst-dev xvfb xdotool
  libgnustep-gui-dev gobjc++ gnustep-back0.29-cairo gnustep-make
)
cross_arm64=0
for group in "$@"; do
  case $group in
    --peers) packages+=(x42-plugins lsp-plugins-lv2) ;;
    --hosts) packages+=(ardour jalv jackd2 xvfb xdotool x11-utils) ;;
    --cross-arm64)
      cross_arm64=1
      packages+=(g++-aarch64-linux-gnu qemu-user libc6:arm64 libstdc++6:arm64)
      for lib in libgtest-dev libgmock-dev libpng-dev zlib1g-dev libfreetype-dev libfontconfig-dev \
        libplist-dev libsndfile1-dev libfftw3-dev liblilv-dev lv2-dev libx11-dev libxext-dev \
        libxtst-dev; do
        packages+=("$lib:arm64")
      done
      ;;
    *)
      echo "install-deps.sh: unknown package group $group (--peers, --hosts, --cross-arm64)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

add_arch=0
if [[ $cross_arm64 -eq 1 ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  add_arch=1
fi
if [[ $(id -u) -ne 0 ]]; then
  echo "TOVRIX needs these packages: ${missing[*]}" >&2
  if [[ $add_arch -eq 1 ]]; then
    echo "First add the arm64 architecture: sudo dpkg --add-architecture arm64" >&2
  fi
  echo "Install them with: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
if [[ $add_arch -eq 1 ]]; then
  dpkg --add-architecture arm64
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# jackd2 asks whether JACK may run with real-time priority; the tests run it without.
echo "jackd2 jackd/tweak_rt_limits boolean false" | debconf-set-selections
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
