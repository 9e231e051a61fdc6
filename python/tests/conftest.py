"""What the package's tests compare with: the keln tool and keln01 called through its C declarations.

CTest (`ctest -L python`) runs the suite on the package staged in the build tree and names the keln tool
and the library in KELN_TOOL and KELN_LIBRARY. Without them the tests that need them fail rather than
skip: a suite that passes by comparing with nothing would say nothing.
"""
import ctypes
import json
import os
import re
import subprocess
from pathlib import Path

import pytest

REPOSITORY = Path(__file__).resolve().parents[2]
HEADER = REPOSITORY / "include" / "keln01.h"


def _given(variable: str) -> str:
    value = os.environ.get(variable)
    if not value:
        pytest.fail(f"{variable} is not set: run the suite through ctest (ctest -L python), which sets it")
    return value


def declarations() -> dict[str, tuple[str, list[tuple[str, str]]]]:
    """Every export the public header declares: name -> (result type, [(parameter type, name)])."""
    found = {}
    pattern = re.compile(r"^KELN_API (\w+) KELN_CALL (\w+)\(([^)]*)\);", re.M)
    for result, name, params in pattern.findall(HEADER.read_text()):
        parts = [] if params.strip() == "void" else [p.strip().rsplit(" ", 1) for p in params.split(",")]
        found[name] = (result, [(t, n) for t, n in parts])
    return found


def built_models() -> set[str]:
    """The models this build of keln01 provides, by the switches beside the export table."""
    table = (REPOSITORY / "include" / "keln01_table.h").read_text()
    return set(re.findall(r"^#define KELN_BUILT_(\w+) 1$", table, re.M))


_CTYPES = {"double": ctypes.c_double, "int32_t": ctypes.c_int32, "void": None}


class CLibrary:
    """keln01 through ctypes, with the argument types of the header's declarations."""

    def __init__(self, path: str):
        self._lib = ctypes.CDLL(path)
        self.declared = declarations()

    def call(self, name: str, inputs: dict[str, float]) -> tuple[object, dict[str, object]]:
        """The export's return value and its outputs by name, called with the named inputs."""
        result, params = self.declared[name]
        fn = getattr(self._lib, name)
        fn.restype = _CTYPES[result]
        args, outputs = [], {}
        for ctype, pname in params:
            if ctype.endswith("*"):
                cell = _CTYPES[ctype[:-1]](0)
                outputs[pname] = cell
                args.append(ctypes.byref(cell))
            else:
                args.append(_CTYPES[ctype](inputs[pname]))
        value = fn(*args)
        return value, {n: c.value for n, c in outputs.items()}


@pytest.fixture(scope="session")
def c_library() -> CLibrary:
    return CLibrary(_given("KELN_LIBRARY"))


class Tool:
    """The keln tool, run as a shell script would."""

    def __init__(self, path: str):
        self.path = path

    def run(self, *args: str, input: str | None = None) -> subprocess.CompletedProcess:
        return subprocess.run([self.path, *args], input=input, capture_output=True, text=True, check=False)

    def json(self, *args: str, input: str | None = None) -> dict:
        done = self.run(*args, "--json", input=input)
        assert done.returncode in (0, 1), done.stderr
        return json.loads(done.stdout)


@pytest.fixture(scope="session")
def keln_tool() -> Tool:
    return Tool(_given("KELN_TOOL"))
