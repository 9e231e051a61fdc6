"""Every way a call fails, as a Python user expects it: an exception per code for a scalar call, NaN and
codes for arrays, the library's own values on request, and TypeError for what is not a number."""
import math
import pickle

import numpy as np
import pytest

import keln

NAN = float("nan")
FAILURES = [
    # function, inputs, class, code, limit code
    ("ElgcSlvl", dict(CDUR=180, CRTE=0, ITVL=1800, TGTM=20, AGTS=0), keln.ZeroZero, 1, 0),
    ("ElgcSlvl", dict(CDUR=180, CRTE=200, ITVL=1800, TGTM=20, AGTS=20), keln.Overloaded, 2, 0),
    ("ElgcSlvl", dict(CDUR=NAN, CRTE=200, ITVL=1800, TGTM=20, AGTS=25), keln.InvalidInput, 3, 0),
    ("ElgcSlvl", dict(CDUR=180, CRTE=200, ITVL=1800, TGTM=20, AGTS=24.5), keln.InvalidInput, 3, 0),
    ("ElgcSlvl", dict(CDUR=1e300, CRTE=1e300, ITVL=1800, TGTM=20, AGTS=20), keln.InternalError, 4, 0),
    ("ElgcAgsl", dict(CDUR=180, CRTE=1e300, ITVL=1800, TGPC=80, TGTM=20), keln.IterationsExceeded, 5, 0),
    ("NmkcAgtsAbndLmts", dict(MNAG=0, MXAG=5, MNAU=0, MXAU=100, CDUR=180, CRTE=300, ITVL=1800, TLCE=120, TGAB=5),
     keln.InfeasibleCase, 6, 7),
    ("ElgcAgtsSlvlLmts", dict(MNAG=0, MXAG=50, MNAU=0, MXAU=100, CDUR=180, CRTE=200, ITVL=1800, TGPC=80, TGTM=20),
     keln.NotImplemented, 999, -1),  # a placeholder writes no limit code
]


@pytest.mark.parametrize("name,inputs,cls,code,limit", FAILURES, ids=[f[2].__name__ for f in FAILURES])
def test_a_failing_scalar_call_raises_its_codes_class_with_the_call(name, inputs, cls, code, limit):
    with pytest.raises(cls) as raised:
        getattr(keln, name)(**inputs)
    e = raised.value
    assert isinstance(e, keln.KelnError)
    assert (e.code, e.function, e.index, e.limit_code) == (code, name, None, limit)
    assert e.arguments.keys() == inputs.keys()
    assert all(a == b or (math.isnan(a) and math.isnan(b)) for a, b in zip(e.arguments.values(), inputs.values()))
    assert keln.code_text(code) in str(e)
    # A Dask worker in another process sends its exception back pickled.
    back = pickle.loads(pickle.dumps(e))
    assert type(back) is cls and (back.code, back.function, back.limit_code) == (code, name, limit)


def test_exceptions_are_also_the_built_in_ones_python_code_catches():
    assert issubclass(keln.InvalidInput, ValueError)
    assert issubclass(keln.NotImplemented, NotImplementedError)
    assert all(issubclass(cls, keln.KelnError) for cls in (keln.ZeroZero, keln.Overloaded, keln.InternalError,
                                                           keln.IterationsExceeded, keln.InfeasibleCase))


# Element 0 is good, 1 overloaded, 2 zero-zero.
CRTE, AGTS = [200, 200, 0], [25, 20, 0]


def test_errors_modes_for_arrays():
    good = keln.ElgcSvcLevel(180, 200, 1800, 20, 25)
    nan = keln.ElgcSvcLevel(180, CRTE, 1800, 20, AGTS)
    assert nan[0] == good and np.isnan(nan[1:]).all()
    values, codes = keln.ElgcSvcLevel(180, CRTE, 1800, 20, AGTS, errors="codes")
    assert np.array_equal(values, nan, equal_nan=True) and codes.tolist() == [0, 2, 1]
    values, codes = keln.ElgcSvcLevel(180, CRTE, 1800, 20, AGTS, errors="code")
    assert values.tolist() == [good, 0.0, 0.0]  # what the library leaves beside a non-zero ECDE
    # Counts: -1 in place of a count, or minus the code as the library returns it.
    assert keln.ElgcAgsl(180, [200, 1e300], 1800, 80, 20).tolist() == [24, -1]
    assert keln.ElgcAgsl(180, [200, 1e300], 1800, 80, 20, errors="code")[0].tolist() == [24, -5]
    # Records: every field of a failed call is NaN.
    records = keln.ElgcPerf(180, CRTE, 1800, 20, AGTS)
    assert not np.isnan(records[0].tolist()).any() and np.isnan(records[1].tolist()).all()


def test_errors_raise_for_arrays_names_the_first_failing_element():
    with pytest.raises(keln.Overloaded) as raised:
        keln.ElgcSvcLevel(180, CRTE, 1800, 20, AGTS, errors="raise")
    e = raised.value
    assert e.index == (1,)
    assert e.arguments == dict(CDUR=180.0, CRTE=200.0, ITVL=1800.0, TGTM=20.0, AGTS=20)
    assert "the first of 2 of 3 calls that failed" in str(e)


def test_a_scalar_call_gives_the_librarys_value_and_code_on_request():
    assert keln.ElgcSlvl(180, 200, 1800, 20, 20, errors="code") == (-2.0, 2)
    assert keln.ElgcSlvl(180, 200, 1800, 20, 20, errors="codes")[1] == 2
    assert math.isnan(keln.ElgcSlvl(180, 200, 1800, 20, 20, errors="nan"))
    assert keln.ElgcSlvl(180, 200, 1800, 20, 25, errors="codes") == (keln.ElgcSlvl(180, 200, 1800, 20, 25), 0)


@pytest.mark.parametrize("given,kind", [("180", "str"), (None, "NoneType"), ([180, "a"], "list"), (1j, "complex"),
                                        (True, "bool"), ({"a": 1}, "dict"), (np.array(["x"]), "ndarray")])
def test_what_is_not_a_number_is_a_type_error_naming_the_argument(given, kind):
    with pytest.raises(TypeError, match=f"^ElgcSlvl\\(\\) argument TGTM must be a number or an array of numbers, "
                                        f"not {kind}$"):
        keln.ElgcSlvl(180, 200, 1800, given, 25)


@pytest.mark.parametrize("call,message", [
    (lambda: keln.ElgcSlvl(180, 200, 1800, 20), r"missing 1 required argument: 'AGTS'"),
    (lambda: keln.ElgcSlvl(180, 200, 1800, 20, 25, 1), r"takes 5 positional arguments but 6 were given"),
    (lambda: keln.ElgcSlvl(180, 200, 1800, 20, AGTS=25, TGPC=80), r"unexpected keyword argument 'TGPC'"),
    (lambda: keln.ElgcSlvl(180, 200, 1800, 20, 25, AGTS=25), r"multiple values for argument 'AGTS'"),
])
def test_calls_are_checked_like_python_functions(call, message):
    with pytest.raises(TypeError, match=message):
        call()


def test_an_unknown_errors_mode_is_refused():
    with pytest.raises(ValueError, match="errors must be None, 'raise', 'nan', 'codes' or 'code', not 'ignore'"):
        keln.ElgcSlvl(180, 200, 1800, 20, 25, errors="ignore")
