#!/usr/bin/env bash
# Installs the Debian packages TOVRIX needs that this machine lacks.
# As root it runs apt-get; otherwise it prints the exact command and stops.
# Usage: scripts/install-deps.sh [--peers] [--hosts]
#   --peers adds the peer-benchmark packages, --hosts the real LV2 hosts the host tests drive
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libplist-dev libsndfile1-dev libfftw3-dev
  clang libclang-rt-14-dev clang-format-14 libc++-14-dev libc++abi-14-dev python3
  liblilv-dev lv2-dev lilv-utils lv2file sordi serdi sox
  libx11-dev libxext-dev libxtst-dev xvfb
)
for group in "$@"; do
  case $group in
    --peers) packages+=(x42-plugins lsp-plugins-lv2) ;;
    --hosts) packages+=(ardour jalv jackd2 xvfb xdotool x11-utils) ;;
    *) echo "install-deps.sh: unknown package group $group (--peers, --hosts)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "TOVRIX needs these packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# jackd2 asks whether JACK may run with real-time priority; the tests run it without.
echo "jackd2 jackd/tweak_rt_limits boolean false" | debconf-set-selections
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
