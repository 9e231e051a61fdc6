"""What is generated for the package agrees with the package and the catalogue: the type stub, the
docstrings, `keln code --target python`, and the example session in README.md."""
import ast
import doctest
import re
from pathlib import Path

import pytest

import keln

PACKAGE = Path(__file__).resolve().parents[1]


def stub() -> ast.Module:
    return ast.parse((Path(keln.__file__).parent / "_keln.pyi").read_text())


def test_the_stub_declares_every_function_with_its_keywords_and_every_record_and_error():
    tree = stub()
    overloads: dict[str, list[list[str]]] = {}
    classes: dict[str, ast.ClassDef] = {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef) and node.name in keln.functions:
            overloads.setdefault(node.name, []).append([a.arg for a in node.args.args])
            assert [a.arg for a in node.args.kwonlyargs] == ["errors"], node.name
        elif isinstance(node, ast.ClassDef):
            classes[node.name] = node
    assert overloads.keys() == keln.functions.keys()
    for name, f in keln.functions.items():
        assert overloads[name] == [list(f.inputs)] * 3, name
        if f.record is not None:
            fields = [n.target.id for n in classes[f.record.__name__].body if isinstance(n, ast.AnnAssign)]
            assert fields == list(f.outputs) == list(f.record._fields), name
    for cls in (keln.KelnError, keln.NotImplemented, *keln._keln._error_classes.values()):
        declared = classes[cls.__name__]
        assert [b.id for b in declared.bases] == [b.__name__ for b in cls.__bases__], cls


def describe_lines(keln_tool, name: str) -> list[str]:
    done = keln_tool.run("describe", name)
    assert done.returncode == 0, done.stderr
    return done.stdout.splitlines()


@pytest.mark.parametrize("name", sorted(keln.functions))
def test_a_docstring_carries_the_catalogues_words_for_each_argument_and_output(name, keln_tool):
    doc = " ".join(getattr(keln, name).__doc__.split())
    f = keln.functions[name]
    assert doc.startswith(f"{name}({', '.join(f.inputs)}, *, errors=None) -> ")
    for line in describe_lines(keln_tool, name):
        # "  CDUR  double   Average call duration, in seconds. Range 0 to 3600. Default 180."
        m = re.match(r"^  (\w+)\s+(?:double|integer)\s+(.*?)(?: Range (\S+) to (\S+)\.)?(?: Default (\S+)\.)?$", line)
        if not m or m.group(1) in ("ECDE", "RCDE"):
            continue
        arg, text, low, high, test_value = m.groups()
        assert f"{arg} " in doc and " ".join(text.split()) in doc, (name, arg)
        if low is not None:
            assert f"range is {low} to {high}" in doc, (name, arg)
        if test_value is not None:
            assert f.test_values[arg] == float(test_value), (name, arg)


@pytest.mark.parametrize("name", sorted(keln.functions))
def test_the_python_code_of_keln_code_runs(name, keln_tool):
    done = keln_tool.run("code", name, "--target", "python")
    assert done.returncode == 0, done.stderr
    source = done.stdout
    assert source.startswith("import keln\n")
    names: dict = {}
    try:
        exec(compile(source, f"keln code {name}", "exec"), names)
    except keln.KelnError:
        return  # the catalogue's test values are not all good inputs (30 erlangs for 20 agents, say)
    f = keln.functions[name]
    result = names[f.result.lower()]
    assert isinstance(result, f.record) if f.record else isinstance(result, (int, float))


def test_the_readme_session_gives_what_it_shows():
    failures, tried = doctest.testfile(str(PACKAGE / "README.md"), module_relative=False, verbose=False,
                                       optionflags=doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE)
    assert tried > 10 and failures == 0


def test_the_version_is_the_librarys():
    assert keln.__version__ == "{}.{}.{}".format(*keln.version())
