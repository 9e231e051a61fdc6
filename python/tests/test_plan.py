"""keln.plan gives the numbers of `keln plan` on the same forecast, and refuses what `keln plan` refuses."""
import math

import numpy as np
import pandas as pd
import pytest

import keln
from conftest import built_models

# The README's day: calls per half hour from midnight.
CALLS = [12, 9, 7, 6, 5, 5, 4, 4, 5, 6, 9, 14, 24, 38, 62, 95, 140, 185, 228, 256, 268, 262, 249, 236,
         214, 205, 221, 238, 242, 231, 218, 204, 189, 172, 150, 124, 98, 80, 66, 55, 46, 38, 31, 26, 22, 18, 15, 13]
LABELS = [f"{i // 2:02d}:{i % 2 * 30:02d}" for i in range(48)]


@pytest.fixture
def day_forecast() -> pd.DataFrame:
    """The README's day, with an idle interval and a handle time that changes through the day."""
    calls = list(CALLS)
    calls[5] = 0
    return pd.DataFrame({"interval": LABELS, "calls": calls, "aht": [240 + 5 * (i % 9) for i in range(48)]})


def cli_options(targets: dict) -> list[str]:
    out = ["--interval", str(targets["interval"])]
    for name, value in targets.items():
        if name == "sl":
            out += ["--sl", f"{value[0]}/{value[1]}"]
        elif name != "interval":
            out += [f"--{name}", str(value)]
    return out


def same(a, b) -> bool:
    """Equal, a JSON null standing for NaN."""
    if b is None:
        return isinstance(a, float) and math.isnan(a)
    return a == b


TARGETS = [
    dict(interval=1800, sl=(80, 20), shrinkage=30),
    dict(interval=1800, asa=15),
    dict(interval=900, sl=(90, 15), occupancy=85),
    dict(interval=1800, sl=(80, 20), asa=10, shrinkage=35, occupancy=90),
    dict(interval=1800, sl=(80, 20), patience=60, shrinkage=30),
    dict(interval=1800, asa=20, patience=90),
    pytest.param(dict(interval=1800, sl=(80, 20), patience=60, model="Erla"),
                 marks=pytest.mark.skipif("Erla" not in built_models(), reason="Erla is not in this build")),
]


@pytest.mark.parametrize("targets", TARGETS, ids=lambda t: ",".join(t))
def test_the_plan_is_keln_plans(targets, day_forecast, keln_tool):
    csv = day_forecast.to_csv(index=False)
    expected = keln_tool.json("plan", "-", *cli_options(targets), "--precise", input=csv)
    got = keln.plan(day_forecast, **targets)

    rows = expected["intervals"]
    assert len(got) == len(rows)
    for column in got.columns:
        assert all(same(g, e[column]) for g, e in zip(got[column].tolist(), rows)), column
    shown = {"interval", "calls", "aht", "agents", "asa", "occupancy"}
    shown |= {"scheduled"} if "shrinkage" in targets else set()
    shown |= {"service_level"} if "sl" in targets else set()
    shown |= {"abandoned"} if "patience" in targets else set()
    assert set(got.columns) == shown
    assert got.attrs["targets"] == expected["targets"]
    day = got.attrs["day"]
    assert day.keys() == expected["day"].keys()
    assert all(same(day[k], expected["day"][k]) for k in day)


def test_a_single_handle_time_and_a_label_from_the_index():
    forecast = pd.DataFrame({"CRTE": [200, 100]}, index=["08:00", "08:30"])
    got = keln.plan(forecast, interval=1800, sl=(80, 20), aht=180)
    assert got["interval"].tolist() == ["08:00", "08:30"]
    assert got["agents"].tolist() == [keln.ElgcAgsl(180, 200, 1800, 80, 20), keln.ElgcAgsl(180, 100, 1800, 80, 20)]


def test_other_columns_are_carried_through_and_each_queues_day_is_its_own(day_forecast):
    two = pd.concat([day_forecast.assign(queue="sales"), day_forecast.assign(queue="support", calls=lambda d: d.calls * 2)],
                    ignore_index=True)
    got = keln.plan(two, interval=1800, sl=(80, 20), shrinkage=30)
    assert got.columns[0] == "queue" and got["queue"].tolist() == two["queue"].tolist()
    for queue, rows in two.groupby("queue"):
        alone = keln.plan(rows[["interval", "calls", "aht"]], interval=1800, sl=(80, 20), shrinkage=30)
        assert keln.day(got[got.queue == queue], interval=1800) == alone.attrs["day"]


REFUSALS = [
    (dict(sl=(80, 20), aht=180), {"interval": ["08:00"], "Calls Offered": [200]}, ValueError, "no column of calls"),
    (dict(sl=(80, 20)), {"interval": ["08:00"], "calls": [200]}, ValueError, "no handle time"),
    (dict(sl=(80, 20), aht=180), {"calls": [200], "AHT": [180]}, ValueError, "both the column 'AHT' and aht"),
    (dict(sl=(80, 20), aht=180), {"calls": [1], "CRTE": [2]}, ValueError, "columns 'calls' and 'CRTE' both"),
    (dict(sl=(80, 20), aht=180), {"interval": ["a", "b", "c"], "calls": [200, "l20", -5]}, ValueError,
     r"2 rows of the forecast refused; no plan made:\nindex 1 \(b\): calls: 'l20' is not a number\n"
     r"index 2 \(c\): calls: -5 is negative"),
    (dict(sl=(80, 20)), {"calls": [200], "aht": [0]}, ValueError, "aht: 0 is not a handle time above 0"),
    (dict(sl=(80, 20), aht=180), {"calls": []}, ValueError, "the forecast has no intervals"),
    (dict(aht=180), {"calls": [200]}, ValueError, "no target"),
    (dict(sl=(100, 20), aht=180), {"calls": [200]}, ValueError, "a percentage above 0 and below 100"),
    (dict(sl="80/20", aht=180), {"calls": [200]}, TypeError, r"sl must be \(percent, seconds\)"),
    (dict(sl=(80, 20), aht=180, shrinkage=100), {"calls": [200]}, ValueError, "shrinkage=100: not a percentage"),
    (dict(sl=(80, 20), aht=180, occupancy=0), {"calls": [200]}, ValueError, "occupancy=0: not a percentage"),
    (dict(sl=(80, 20), aht=-1), {"calls": [200]}, ValueError, "aht=-1: not a duration above 0"),
    (dict(sl=(80, 20), aht=180, model="Nmkc"), {"calls": [200]}, ValueError, "give patience"),
    (dict(sl=(80, 20), aht=180, model="Elgb"), {"calls": [200]}, ValueError, "a plan is made with 'Elgc'"),
    (dict(sl=(80, 20), aht=180, model="Erla"), {"calls": [200]}, ValueError, "give patience"),
    (dict(sl=(80, 20), aht=180, patience=60, model="Elgc"), {"calls": [200]}, ValueError, "Erlang C has none"),
]


def test_a_plan_with_erlang_a_says_so_or_says_why_not(day_forecast):
    if "Erla" in built_models():
        got = keln.plan(day_forecast, interval=1800, sl=(80, 20), patience=5, model="Erla")
        assert got.attrs["targets"]["model"] == "Erla" and "abandoned" in got.columns
    else:
        with pytest.raises(ValueError, match="model='Erla' needs Erlang A, which this build of keln01 does not"):
            keln.plan(day_forecast, interval=1800, sl=(80, 20), patience=5, model="Erla")
    assert keln.plan(day_forecast, interval=1800, sl=(80, 20), patience=60).attrs["targets"]["model"] == "Nmkc"


@pytest.mark.parametrize("targets,columns,error,message", REFUSALS, ids=[r[3][:30] for r in REFUSALS])
def test_refuses_what_would_make_a_wrong_plan(targets, columns, error, message):
    with pytest.raises(error, match=message):
        keln.plan(pd.DataFrame(columns), interval=1800, **targets)


def test_the_interval_length_has_no_default():
    with pytest.raises(TypeError, match="interval"):
        keln.plan(pd.DataFrame({"calls": [200]}), sl=(80, 20), aht=180)


def test_a_library_failure_in_any_interval_makes_no_plan():
    forecast = pd.DataFrame({"interval": ["08:00", "08:30"], "calls": [200, 1e300]})
    with pytest.raises(keln.IterationsExceeded) as raised:
        keln.plan(forecast, interval=1800, sl=(80, 20), aht=240)
    e = raised.value
    assert (e.code, e.function, e.index) == (5, "plan", 1)
    assert "index 1 (08:30): agents for 80 % in 20 s: Iterations exceeded" in str(e)


def test_warns_of_the_fraction_scale():
    with pytest.warns(UserWarning, match="shrinkage=0.3 is read on the 0-100 scale"):
        keln.plan(pd.DataFrame({"calls": [200]}), interval=1800, sl=(80, 20), aht=180, shrinkage=0.3)


def test_plan_columns_are_typed_for_counts_and_measures(day_forecast):
    got = keln.plan(day_forecast, interval=1800, sl=(80, 20), shrinkage=30)
    assert got["agents"].dtype == np.int32 and got["scheduled"].dtype == np.int32
    assert got["service_level"].dtype == np.float64
