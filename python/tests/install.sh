#!/usr/bin/env bash
# install.sh PYTHON SOURCE BUILD WORK: what the README promises for installing the package, checked. A fresh
# virtual environment that sees Debian's packages, `pip install --no-build-isolation` of a copy of the
# package's folder with the index switched off (nothing may be downloaded), from the build tree BUILD; then
# the README's one-line check, run from outside any source or build folder, must import the installed
# package and print 24.
set -euo pipefail
python=$1 source=$2 build=$3 work=$4

rm -rf "$work"
mkdir -p "$work/src"
# A copy, so that setuptools' build folders land here and not in the source tree.
cp -r "$source/setup.py" "$source/pyproject.toml" "$source/README.md" "$source/keln" "$work/src/"
rm -rf "$work/src/keln/__pycache__"

"$python" -m venv --system-site-packages "$work/venv"
KELN_BUILD_DIR=$build PIP_NO_INDEX=1 PIP_DISABLE_PIP_VERSION_CHECK=1 \
  "$work/venv/bin/python" -m pip install --quiet --no-build-isolation "$work/src"

cd "$work"
out=$(env -u PYTHONPATH "$work/venv/bin/python" -c "import keln; print(keln.ElgcAgsl(180, 200, 1800, 80, 20))")
where=$(env -u PYTHONPATH "$work/venv/bin/python" -c "import keln, os; print(os.path.dirname(keln.__file__))")
stub=$(env -u PYTHONPATH "$work/venv/bin/python" -c "import keln, os; print(os.path.isfile(os.path.join(os.path.dirname(keln.__file__), '_keln.pyi')))")
echo "printed: $out; installed in: $where; stub: $stub"
[[ $out == 24 ]] || { echo "install.sh: expected 24" >&2; exit 1; }
[[ $where == "$work/venv/"* ]] || { echo "install.sh: keln was not imported from the virtual environment" >&2; exit 1; }
[[ $stub == True ]] || { echo "install.sh: the type stub was not installed" >&2; exit 1; }
