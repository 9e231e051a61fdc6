"""Builds the package keln with CMake from the Keln repository around this folder.

The extension module, its type stub and libkeln01.so are built by the repository's CMake project (the
target keln_python_package, which stages the whole package) and copied into the wheel; the module finds
the library beside itself. Nothing is downloaded: CMake, Ninja, a C++ compiler, pybind11 and NumPy come
from Debian (scripts/setup.sh installs them).

KELN_BUILD_DIR=DIR uses a build tree that is already configured (scripts/build.sh DIR), building only
what is out of date there, instead of a tree of its own under build/.
"""
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent


def repository() -> Path:
    root = HERE.parent
    if not (root / "include" / "keln01_exports.def").is_file() or not (root / "CMakeLists.txt").is_file():
        sys.exit(f"setup.py: {HERE} is not inside the Keln repository; build it from there "
                 "(or set KELN_BUILD_DIR to a configured build tree)")
    return root


def version() -> str:
    """major.minor.change level: the version CMake gives the project, from include/keln01_version.def."""
    given = os.environ.get("KELN_BUILD_DIR")
    if given:
        cache = Path(given) / "CMakeCache.txt"
        found = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(\S+)$", cache.read_text(), re.M) if cache.is_file() else None
        if not found:
            sys.exit(f"setup.py: KELN_BUILD_DIR={given} is not a configured build tree")
        return found.group(1)
    table = (repository() / "include" / "keln01_version.def").read_text()
    major, minor = re.search(r"^KELN_VERSION\(\s*(\d+),\s*(\d+)", table, re.M).groups()
    level = max(int(m) for m in re.findall(r"^KELN_MODULE\(.*?\",\s*(\d+),", table, re.M))
    return f"{int(major)}.{int(minor)}.{level}"


class CMakeBuild(build_ext):
    def build_extension(self, ext: Extension) -> None:
        given = os.environ.get("KELN_BUILD_DIR")
        tree = Path(given).resolve() if given else Path(self.build_temp).resolve() / "keln-cmake"
        if not given:
            subprocess.run(["cmake", "-S", str(repository()), "-B", str(tree), "-G", "Ninja",
                            # The project's own build type: the one its benchmarks and warning checks use.
                            "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DKELN_BUILD_PYTHON=ON", "-DKELN_BUILD_TESTS=OFF",
                            "-DKELN_BUILD_WIZARD=OFF", "-DKELN_BUILD_BENCH=OFF", "-DKELN_BUILD_DLL=OFF",
                            f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        elif not (tree / "CMakeCache.txt").is_file():
            sys.exit(f"setup.py: KELN_BUILD_DIR={given} is not a configured build tree")
        subprocess.run(["cmake", "--build", str(tree), "--target", "keln_python_package"], check=True)
        staged = tree / "python" / "keln"
        built = sorted(staged.glob("_keln.*.so")) or sorted(staged.glob("_keln*.so"))
        if len(built) != 1:
            sys.exit(f"setup.py: expected one extension module in {staged}, found {[p.name for p in built]}")
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], target)
        libraries = sorted(p.name for p in staged.glob("libkeln01.so.*"))
        if len(libraries) != 1:
            sys.exit(f"setup.py: expected one libkeln01.so.MAJOR in {staged}, found {libraries}")
        for name in (libraries[0], "_keln.pyi"):
            shutil.copyfile(staged / name, target.parent / name)


setup(version=version(),
      ext_modules=[Extension("keln._keln", sources=[])],
      cmdclass={"build_ext": CMakeBuild})
