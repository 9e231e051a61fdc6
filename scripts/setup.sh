#!/usr/bin/env bash
# Installs every Debian 12 package that building and testing Keln needs, and lets this machine run both
# keln01.dll builds under Wine. Safe to run again: when everything is in place it does nothing and touches no
# package list, so repeated runs cost a second.
# Everything it says, apt's chatter included, goes to standard error: callers' standard output stays theirs
# (`bash scripts/run.sh batch ... > plan.csv` must hold the CSV alone).
set -euo pipefail
exec >&2

packages=(
  # compilers and build tools
  build-essential cmake ninja-build pkg-config
  # unit tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the wizard: Qt 6 Widgets, its platform plugins (offscreen for tests, xcb under Xvfb) and the fonts to draw with
  # (DejaVu Sans Condensed, in -extra, stands in for the design's narrow Tahoma and MS Sans Serif)
  qt6-base-dev qt6-qpa-plugins fonts-dejavu-core fonts-dejavu-extra xvfb xauth
  # 32- and 64-bit Windows cross builds of keln01.dll
  g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  # Wine, to run both DLLs: wine32 is an i386 package
  wine wine64 wine32:i386
  # Free Pascal, to compile the generated Pascal declarations in a test
  fp-compiler
  # clang with the libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
  # the Python package keln: headers, pybind11, NumPy, pandas, Dask, pytest, and pip in a virtual
  # environment to install it with (Debian's /usr/bin/python3, which sees these packages)
  python3-dev pybind11-dev python3-numpy python3-pandas python3-dask python3-pytest
  python3-venv python3-pip python3-setuptools python3-wheel
  # the web page: emscripten (its JavaScript optimizer needs Debian's acorn), and chromium for its test
  emscripten node-acorn chromium
  # the user guide: AsciiDoc to HTML and PDF (Ruby, Prawn; charts embedded as SVG, no TeX), and pdftotext for
  # its test
  asciidoctor ruby-asciidoctor-pdf poppler-utils
)

installed() { [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null || true)" == "install ok installed" ]]; }

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  as_root=(false)  # only reached when something must change; then the message below says why it failed
fi
need_root() {
  if [[ "${as_root[*]}" == false ]]; then
    echo "setup: must run as root (or with sudo) to $1" >&2
    exit 1
  fi
}

export DEBIAN_FRONTEND=noninteractive
apt_updated=no
changed=no
apt_install() {
  need_root "install: $*"
  if [[ $apt_updated == no ]]; then
    "${as_root[@]}" apt-get update
    apt_updated=yes
  fi
  "${as_root[@]}" apt-get install -y --no-install-recommends "$@" </dev/null
  changed=yes
  for p in "$@"; do  # apt can succeed yet leave a package unconfigured
    if ! installed "$p"; then
      echo "setup: $p is still not installed" >&2
      exit 1
    fi
  done
}

# wine32 comes from the i386 architecture, whose package lists only an update brings in.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  need_root "add the i386 architecture"
  echo "setup: adding the i386 architecture"
  "${as_root[@]}" dpkg --add-architecture i386
  changed=yes
fi

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if ((${#missing[@]} > 0)); then
  echo "setup: installing ${missing[*]}"
  apt_install "${missing[@]}"
fi

# Wine's 32-bit loader is a 32-bit Linux program. Some kernels (virtual machines among them) cannot start
# those; there qemu runs it instead, registered with the kernel for i386 programs. The registration lasts until
# the next boot, so this is checked on every run.
wine32_loader=/usr/lib/wine/wine
if ! "$wine32_loader" --version >/dev/null 2>&1; then
  installed qemu-user-static || { echo "setup: installing qemu-user-static"; apt_install qemu-user-static; }
  binfmt=/proc/sys/fs/binfmt_misc
  if [[ ! -e $binfmt/qemu-i386 ]]; then
    need_root "register qemu for i386 programs"
    [[ -e $binfmt/register ]] || "${as_root[@]}" mount -t binfmt_misc binfmt_misc "$binfmt"
    echo "setup: registering qemu-i386 for 32-bit Linux programs"
    # ELF, 32-bit, little-endian, executable or shared object, machine 3 (i386); F: the kernel opens qemu now,
    # so it also works inside other mount namespaces.
    magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    echo ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386-static:F" | "${as_root[@]}" tee "$binfmt/register" >/dev/null
  fi
  if ! "$wine32_loader" --version >/dev/null 2>&1; then
    echo "setup: Wine's 32-bit loader still does not start" >&2
    exit 1
  fi
  changed=yes
fi

# The page's browser test drives chromium with puppeteer-core from the npm registry, pinned by
# web/package-lock.json; node and npm come from Debian where the machine has none.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "setup: installing nodejs npm"
  apt_install nodejs npm
fi
web=$(cd "$(dirname "$0")/.." && pwd)/web
# (A tree without the page, as some tests copy the scripts into, has nothing to install.)
if [[ -f $web/package-lock.json ]] &&
  [[ ! -d $web/node_modules/puppeteer-core || $web/package-lock.json -nt $web/node_modules/.package-lock.json ]]; then
  echo "setup: npm ci in web/"
  (cd "$web" && npm ci --no-audit --no-fund)
  changed=yes
fi

if [[ $changed == no ]]; then
  echo "setup: all ${#packages[@]} packages present"
else
  echo "setup: done"
fi
