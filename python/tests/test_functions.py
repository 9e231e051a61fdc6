"""Every export from Python gives the library's own results.

Two references, neither of them the package: keln01 called through the header's C declarations (every
export, with inputs that differ at every position, so that an argument landing in the wrong place shows),
and the keln tool (a table of cases per model, failures included).
"""
import math

import numpy as np
import pytest

import keln
from conftest import built_models, declarations

SERVICE = {"KelnVerMajor", "KelnVerMinor", "KelnChangeLevel", "TestLong"}


def test_every_computing_export_of_the_built_models_is_a_function():
    declared = {n for n in declarations() if n not in SERVICE and n[:4] in built_models()}
    assert set(keln.functions) == declared


def distinct_inputs(f: keln.Function) -> dict:
    """The catalogue's test values, moved a little by position: no two inputs alike (AGTS and TGTM are
    both 20 in the catalogue)."""
    return {name: (f.test_values[name] + k if name in f.integer_inputs else f.test_values[name] * (1 + 0.013 * k))
            for k, name in enumerate(f.inputs)}


@pytest.mark.parametrize("name", sorted(keln.functions))
def test_each_function_is_the_export_itself(name, c_library):
    f = keln.functions[name]
    inputs = distinct_inputs(f)
    expected, outputs = c_library.call(name, inputs)
    got = getattr(keln, name)(**inputs, errors="code")
    value, code = got[0], got[1]
    if f.record is not None:
        assert isinstance(value, f.record)
        assert value._asdict() == {field: outputs[field] for field in f.outputs}
    else:
        assert value == expected and type(value) is type(expected)
    if f.kind == "STUB":
        assert code == 999
    elif "ECDE" in outputs:
        assert code == outputs["ECDE"]
    else:
        assert code == (-expected if expected < 0 else 0)
    if "RCDE" in outputs:
        assert got[2] == outputs["RCDE"]
    # Positional arguments go where the keywords go.
    assert getattr(keln, name)(*inputs.values(), errors="code") == got


BIG = 1e300
# Per model: the worked answers, each variant, and the failures the library reports, as (function, inputs).
CASES = [
    ("ElgcAgsl", dict(CDUR=180, CRTE=200, ITVL=1800, TGPC=80, TGTM=20)),
    ("ElgcSvcLevel", dict(CDUR=180, CRTE=200, ITVL=1800, TGTM=20, AGTS=25)),
    ("ElgcSlvl", dict(CDUR=180, CRTE=200, ITVL=1800, TGTM=20, AGTS=20)),  # overloaded
    ("ElgcSlvl", dict(CDUR=180, CRTE=0, ITVL=1800, TGTM=20, AGTS=0)),  # zero-zero
    ("ElgcSlvl", dict(CDUR=BIG, CRTE=BIG, ITVL=1800, TGTM=20, AGTS=20)),  # traffic beyond the doubles
    ("ElgcFracAgsl", dict(CDUR=180, CRTE=200, ITVL=1800, TGPC=80, TGTM=20)),
    ("ElgcShrkPerf", dict(CDUR=180, CRTE=200, ITVL=1800, TGTM=20, AGTS=26, UMPH=6)),
    ("ElgcAgtsSlvlLmts", dict(MNAG=0, MXAG=50, MNAU=0, MXAU=100, CDUR=180, CRTE=200, ITVL=1800, TGPC=80,
                              TGTM=20)),  # the placeholder
    ("ElgbAgls", dict(CDUR=180, CRTE=200, ITVL=1800, TGLS=1)),
    ("ElgbFracLoss", dict(CDUR=180, CRTE=200, ITVL=1800, AGFR=25.5)),
    ("ElgbShrkPerf", dict(CDUR=180, CRTE=200, ITVL=1800, AGTS=28, UMPH=6)),
    ("ElgbAgls", dict(CDUR=BIG, CRTE=BIG, ITVL=1800, TGLS=1)),
    ("EbexAgsl", dict(CDUR=180, CRTE=200, ITVL=1800, RABA=3, TGPC=95, TGAT=3)),
    ("EbexFracAbnd", dict(CDUR=180, CRTE=200, ITVL=1800, RABA=3, AGFR=24.5)),
    ("EbexShrkPerf", dict(CDUR=180, CRTE=200, ITVL=1800, RABA=3, TGAT=3, AGTS=26, UMPH=6)),
    ("NmkcAgsl", dict(CDUR=180, CRTE=200, ITVL=1800, TLCE=120, TGPC=80, TGTM=20)),
    ("NmkcFracPerf", dict(CDUR=180, CRTE=200, ITVL=1800, TLCE=120, TGTM=20, AGFR=22.5)),
    ("NmkcSlvl", dict(CDUR=180, CRTE=200, ITVL=1800, TLCE=120, TGTM=20, AGTS=-1)),  # invalid input
    ("NmkcAgtsAbndLmts", dict(MNAG=0, MXAG=5, MNAU=0, MXAU=100, CDUR=180, CRTE=300, ITVL=1800, TLCE=120,
                              TGAB=5)),  # infeasible: the maximum agents are below the traffic
    ("NmkcAgsl", dict(CDUR=180, CRTE=BIG, ITVL=1800, TLCE=120, TGPC=80, TGTM=20)),  # the search's bound
    ("LqszAgsl", dict(CDUR=180, CRTE=200, ITVL=1800, TGPC=80, TGTM=20, MXQZ=10)),
    ("LqszFracSlvl", dict(CDUR=180, CRTE=200, ITVL=1800, TGTM=20, AGFR=22.5, MXQZ=10)),
    ("LqszShrkPerf", dict(CDUR=180, CRTE=200, ITVL=1800, TGTM=20, AGTS=24, UMPH=6, MXQZ=10)),
    ("LwtmAgsl", dict(CDUR=180, CRTE=200, ITVL=1800, TGPC=80, TGTM=20, MXWT=60)),
    ("LwtmFracPerf", dict(CDUR=180, CRTE=200, ITVL=1800, TGTM=20, AGFR=22.5, MXWT=60)),
    ("LwtmAgsl", dict(CDUR=180, CRTE=BIG, ITVL=1800, TGPC=80, TGTM=20, MXWT=60)),
    ("ErlaAgsl", dict(CDUR=180, CRTE=200, ITVL=1800, TLCE=120, TGPC=80, TGTM=20)),
    ("ErlaFracPerf", dict(CDUR=180, CRTE=200, ITVL=1800, TLCE=120, TGTM=20, AGFR=22.5)),
    ("ErlaShrkWait", dict(CDUR=180, CRTE=200, ITVL=1800, TLCE=120, AGTS=24, UMPH=6)),  # every caller's wait
    ("ErlaSlvl", dict(CDUR=180, CRTE=200, ITVL=1800, TLCE=0, TGTM=20, AGTS=22)),  # no patience: the loss system
    ("ErlaSlvl", dict(CDUR=180, CRTE=200, ITVL=1800, TLCE=120, TGTM=20, AGTS=-1)),  # invalid input
    ("ErlaFracAgtsAbndLmts", dict(MNAF=0, MXAF=5, MNAU=0, MXAU=100, CDUR=180, CRTE=300, ITVL=1800, TLCE=120,
                                  TGAB=5)),  # a search of its own, not Nomek-C's placeholder
    ("ErlaAgsl", dict(CDUR=180, CRTE=BIG, ITVL=1800, TLCE=120, TGPC=80, TGTM=20)),  # the search's bound
]


def _per_model(cases):
    """The cases as parameters; those of a model this build of keln01 leaves out are skipped, not dropped."""
    built = built_models()
    return [pytest.param(n, inputs, id=f"{n}-{i}",
                         marks=() if n[:4] in built else pytest.mark.skip(reason=f"{n[:4]} is not in this build"))
            for i, (n, inputs) in enumerate(cases)]


@pytest.mark.parametrize("name,inputs", _per_model(CASES))
def test_cases_per_model_as_the_keln_tool_gives_them(name, inputs, keln_tool):
    expected = keln_tool.json("call", name, *(f"{k}={v}" for k, v in inputs.items()), "--precise")
    f = keln.functions[name]
    got = getattr(keln, name)(**inputs, errors="codes")
    value, code = got[0], got[1]
    assert code == expected["status"]["code"]
    if f.record is not None:
        for field in f.outputs:
            want = expected["outputs"][field]
            assert (math.isnan(getattr(value, field)) if want is None else getattr(value, field) == want), field
    else:
        want = expected["result"]["value"]
        if want is None:  # a failure: no value, as the keln tool shows none
            assert value == -1 if isinstance(value, int) else math.isnan(value)
        else:
            assert value == want
    if "RCDE" in expected["outputs"]:
        rcde = expected["outputs"]["RCDE"]
        assert got[2] == (-1 if rcde is None else rcde)


def test_records_convert_to_dicts_and_structured_arrays():
    one = keln.ElgcPerf(180, 200, 1800, 20, 24)
    many = keln.ElgcPerf(180, 200, 1800, 20, np.array([24, 25]))
    assert list(one._asdict()) == list(keln.functions["ElgcPerf"].outputs) == list(many.dtype.names)
    assert tuple(many[0]) == tuple(one)
    assert keln.ElgcPerf(180, 200, 1800, 20, 25)._asdict() == dict(zip(many.dtype.names, many[1].tolist()))
