"""Arguments of any shape broadcast together as in NumPy, and each element is the scalar call's answer."""
import signal
import threading

import numpy as np
import pandas as pd
import pytest

import keln

# A result, a whole count and a record: the three shapes of what a function gives.
BASE = {
    "ElgcSvcLevel": dict(CDUR=180.0, CRTE=200.0, ITVL=1800.0, TGTM=20.0, AGTS=25),
    "ElgcAgsl": dict(CDUR=180.0, CRTE=200.0, ITVL=1800.0, TGPC=80.0, TGTM=20.0),
    "LqszPerf": dict(CDUR=180.0, CRTE=200.0, ITVL=1800.0, TGTM=20.0, AGTS=24, MXQZ=10),
}

grid = np.arange(12.0).reshape(3, 4)
SHAPES = [
    ("one array", {"CRTE": np.array([100.0, 200.0, 400.0])}),
    ("a column against a row", {"CRTE": np.array([[100.0], [200.0], [400.0]]), "TGTM": [10, 20, 30, 40]}),
    ("lists and a Series", {"CRTE": [150, 250], "CDUR": pd.Series([170.0, 190.0])}),
    ("strided and transposed views", {"CRTE": np.linspace(100, 300, 6)[::2], "CDUR": (160 + grid).T}),
    ("integers of every width", {"CRTE": np.array([200, 300], dtype=np.uint16), "CDUR": np.int64(180)}),
    ("empty", {"CRTE": np.array([], dtype=float)}),
]
SHAPE_IDS = [s[0] for s in SHAPES]


@pytest.mark.parametrize("name", BASE)
@pytest.mark.parametrize("what,arrays", SHAPES, ids=SHAPE_IDS)
def test_each_element_is_the_scalar_calls_answer(name, what, arrays):
    args = {**BASE[name], **{k: v for k, v in arrays.items() if k in BASE[name]}}
    values, codes = getattr(keln, name)(**args, errors="code")
    shape = np.broadcast_shapes(*(np.shape(v) for v in args.values()))
    assert codes.shape == values.shape == shape
    spread = dict(zip(args, np.broadcast_arrays(*(np.asarray(v) for v in args.values()))))
    for index in np.ndindex(shape):
        one = {k: v[index].item() for k, v in spread.items()}
        value, code = getattr(keln, name)(**one, errors="code")
        assert codes[index] == code
        assert (tuple(values[index]) == tuple(value)) if values.dtype.names else values[index] == value


def test_integer_arguments_take_whole_numbers_of_any_type_and_refuse_the_rest_element_by_element():
    agents = np.array([24.0, 25.0, 24.5, np.nan, 2.0**31, -(2.0**31)])
    values, codes = keln.ElgcSvcLevel(180, 200, 1800, 20, agents, errors="codes")
    # 24 and 25 are counts; 24.5, NaN and 2^31 are no 32-bit count; -2^31 is one, which the library refuses.
    assert codes.tolist() == [0, 0, 3, 3, 3, 3]
    assert values[:2].tolist() == [keln.ElgcSvcLevel(180, 200, 1800, 20, 24), keln.ElgcSvcLevel(180, 200, 1800, 20, 25)]
    assert np.isnan(values[2:]).all()
    for whole in (np.int8(25), np.uint32(25), np.float32(25), 25.0, np.array(25, dtype=np.int64)):
        assert keln.ElgcSvcLevel(180, 200, 1800, 20, whole) == keln.ElgcSvcLevel(180, 200, 1800, 20, 25)
    assert keln.ElgcSvcLevel(180, 200, 1800, 20, 2**40, errors="code") == (0.0, 3)


def test_scalars_and_zero_dimensional_arrays_give_python_numbers():
    for agents in (25, np.array(25), np.int32(25)):
        value = keln.ElgcSvcLevel(np.float64(180), 200, 1800, 20, agents)
        assert type(value) is float
    assert type(keln.ElgcAgsl(180, 200, 1800, 80, np.array(20.0))) is int


def test_shapes_that_do_not_broadcast_are_refused_naming_the_arguments():
    with pytest.raises(ValueError, match=r"CRTE \(3,\), TGTM \(4,\)"):
        keln.ElgcSvcLevel(180, [1, 2, 3], 1800, [1, 2, 3, 4], 25)


def test_a_keyboard_interrupt_stops_a_long_call_midway():
    # Some seconds of work: without the loop's checks the call would run to its end and assign `result`
    # before the handler's exception surfaced.
    crte = np.full(2_000_000, 200.0)

    def interrupt(signum, frame):
        raise KeyboardInterrupt

    previous = signal.signal(signal.SIGALRM, interrupt)
    result = None
    try:
        signal.setitimer(signal.ITIMER_REAL, 0.05)
        with pytest.raises(KeyboardInterrupt):
            result = keln.ElgcFracAgsl(180, crte, 1800, 80, 20)
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)
    assert result is None


def test_threads_call_at_once_and_each_gets_its_own_answers():
    crte = np.linspace(50, 2000, 20_000)
    expected = {tgtm: keln.ElgcAgsl(180, crte, 1800, 80, tgtm) for tgtm in (10, 20, 30, 40)}
    got = {}

    def work(tgtm):
        got[tgtm] = keln.ElgcAgsl(180, crte, 1800, 80, tgtm)

    threads = [threading.Thread(target=work, args=(t,)) for t in expected]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(np.array_equal(got[t], expected[t]) for t in expected)
