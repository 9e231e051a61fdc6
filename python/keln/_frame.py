"""The staffing plan of `keln plan` and calls over the rows of a pandas DataFrame.

The plan itself is the keln tool's (the extension hands the columns to the same C++ code), so a plan made
here and one made by `keln plan` agree to the last digit. What is Python's is reading a DataFrame the way
`keln plan` reads a CSV file, checking the targets the way it checks its options, and refusing what would
make a wrong plan: a missing target, column or handle time is an error, never a default.
"""
from __future__ import annotations

import math
import warnings
from collections.abc import Callable, Mapping
from dataclasses import dataclass
from typing import Any

import numpy as np
import pandas as pd

from . import _keln

_REPORTED = 20  # failing intervals and refused rows named one by one before a count


@dataclass(frozen=True)
class Targets:
    """What a plan aims at, checked: the arguments of keln.plan apart from the forecast."""

    interval: float
    sl: tuple[float, float] | None
    asa: float | None
    occupancy: float | None
    shrinkage: float | None
    patience: float | None
    aht: float | None
    exact: bool = False  # with patience: Erlang A, the exact queue, instead of Nomek-C

    def as_dict(self) -> dict[str, Any]:
        """The targets in the names of `keln plan --json`."""
        d: dict[str, Any] = {"interval": self.interval}
        if self.sl is not None:
            d["service_level"] = {"percent": self.sl[0], "seconds": self.sl[1]}
        for name in ("asa", "occupancy", "shrinkage"):
            if getattr(self, name) is not None:
                d[name] = getattr(self, name)
        if self.patience is not None:
            d["model"] = "Erla" if self.exact else "Nmkc"
            d["patience"] = self.patience
        return d


def _number(name: str, value: Any) -> float:
    if isinstance(value, bool) or not isinstance(value, (int, float, np.integer, np.floating)):
        raise TypeError(f"{name} must be a number, not {type(value).__name__}")
    return float(value)


def _duration(name: str, value: Any) -> float | None:
    if value is None:
        return None
    v = _number(name, value)
    if not (math.isfinite(v) and v > 0):
        raise ValueError(f"{name}={value!r}: not a duration above 0 (seconds)")
    return v


def _percent(name: str, value: Any, high_ok: bool, low_ok: bool = True) -> float | None:
    if value is None:
        return None
    v = _number(name, value)
    if not (v >= 0 and (v <= 100 if high_ok else v < 100) and (low_ok or v > 0)):
        raise ValueError(f"{name}={value!r}: not a percentage from {0 if low_ok else 'above 0'} to "
                         f"{'' if high_ok else 'below '}100")
    if 0 < v <= 1:
        warnings.warn(f"{name}={value!r} is read on the 0-100 scale: {v:g} %, not {v * 100:g} %", stacklevel=4)
    return v


def targets(*, interval: Any, sl: Any = None, asa: Any = None, aht: Any = None, shrinkage: Any = None,
            occupancy: Any = None, patience: Any = None, model: str | None = None) -> Targets:
    """Checks keln.plan's targets as `keln plan` checks its options."""
    if isinstance(sl, str) or (sl is not None and (not hasattr(sl, "__len__") or len(sl) != 2)):
        raise TypeError(f"sl must be (percent, seconds), e.g. (80, 20), not {sl!r}")
    if sl is not None:
        percent, seconds = _number("sl percent", sl[0]), _number("sl seconds", sl[1])
        if not (0 < percent < 100) or not math.isfinite(seconds) or seconds < 0:
            raise ValueError(f"sl={tuple(sl)!r}: not a service level (percent, seconds) with a percentage above 0 "
                             "and below 100, such as (80, 20)")
        if percent <= 1:
            warnings.warn(f"sl={tuple(sl)!r} is read on the 0-100 scale: {percent:g} % of calls, "
                          f"not {percent * 100:g} %", stacklevel=3)
        sl = (percent, seconds)
    t = Targets(interval=_duration("interval", interval), sl=sl, asa=_duration("asa", asa),
                occupancy=_percent("occupancy", occupancy, high_ok=True, low_ok=False),
                shrinkage=_percent("shrinkage", shrinkage, high_ok=False), patience=_duration("patience", patience),
                aht=_duration("aht", aht), exact=model == "Erla")
    if t.interval is None:
        raise ValueError("no interval length: give interval=SECONDS (1800 for half an hour)")
    if t.sl is None and t.asa is None:
        raise ValueError("no target: give sl=(percent, seconds), asa=seconds, or both")
    if model is not None and model not in ("Elgc", "Nmkc", "Erla"):
        raise ValueError(f"model={model!r}: a plan is made with 'Elgc' (Erlang C), or with the callers' patience "
                         "'Nmkc' (Nomek-C) or 'Erla' (Erlang A)")
    if model in ("Nmkc", "Erla") and t.patience is None:
        raise ValueError(f"model={model!r} plans with the callers' patience: give patience=SECONDS")
    if model == "Elgc" and t.patience is not None:
        raise ValueError("patience is the abandoned-calls models' (model='Nmkc' or 'Erla'); Erlang C has none")
    if not _keln._plan_model_built(t.patience is not None, t.exact):
        raise ValueError("this build of keln01 does not provide the Erlang C model" if t.patience is None else
                         "model='Erla' needs Erlang A, which this build of keln01 does not provide" if t.exact else
                         "patience needs the abandoned-calls model (Nomek-C), which this build of keln01 does "
                         "not provide")
    return t


def _matching(frame: pd.DataFrame, names: tuple[str, ...]) -> list[Any]:
    return [c for c in frame.columns if str(c).strip().lower() in names]


@dataclass
class _Columns:
    calls: Any
    aht: Any | None
    label: Any | None
    others: list[Any]


def _columns(frame: pd.DataFrame, t: Targets) -> _Columns:
    """The forecast's columns by `keln plan`'s names, with its refusals."""
    names = _keln._plan_columns
    found = {}
    for what in ("calls", "aht", "label"):
        cols = _matching(frame, names[what])
        if len(cols) > 1:
            raise ValueError(f"columns {str(cols[0])!r} and {str(cols[1])!r} both give the same thing")
        found[what] = cols[0] if cols else None
    if found["calls"] is None:
        raise ValueError("no column of calls in the forecast: name one 'calls' (or CRTE, volume, offered)")
    if found["aht"] is not None and t.aht is not None:
        raise ValueError(f"the handle time is both the column {str(found['aht'])!r} and aht")
    if found["aht"] is None and t.aht is None:
        raise ValueError("no handle time: give an 'aht' column (seconds) or aht=SECONDS")
    named = [found["calls"], found["aht"], found["label"]]
    rest = [c for c in frame.columns if not any(c is n or c == n for n in named if n is not None)]
    if found["label"] is None and rest:
        found["label"] = rest.pop(0)  # an interval label under any other name, as `keln plan` takes it
    return _Columns(found["calls"], found["aht"], found["label"], rest)


def _refused(frame: pd.DataFrame, labels: pd.Series, name: str, given: pd.Series, bad: np.ndarray,
             why: str) -> list[str]:
    return [f"index {frame.index[r]!r} ({labels.iloc[r]}): {name}: {given.iloc[r]!r} {why}"
            for r in np.flatnonzero(bad)]


def _plan_frame(frame: pd.DataFrame, t: Targets) -> pd.DataFrame:
    """The plan of every row of `frame`, without the day: what keln.plan and keln.dask.plan share."""
    cols = _columns(frame, t)
    labels = frame[cols.label] if cols.label is not None else pd.Series(frame.index, index=frame.index)
    calls_given = frame[cols.calls]
    calls = pd.to_numeric(calls_given, errors="coerce").to_numpy(dtype=np.float64, na_value=np.nan)
    if cols.aht is not None:
        aht_given = frame[cols.aht]
        aht = pd.to_numeric(aht_given, errors="coerce").to_numpy(dtype=np.float64, na_value=np.nan)
    else:
        aht_given = None
        aht = np.full(len(frame), t.aht)
    refused = _refused(frame, labels, str(cols.calls), calls_given, ~np.isfinite(calls), "is not a number")
    refused += _refused(frame, labels, str(cols.calls), calls_given, np.isfinite(calls) & (calls < 0), "is negative")
    if aht_given is not None:
        refused += _refused(frame, labels, str(cols.aht), aht_given, ~(np.isfinite(aht) & (aht > 0)),
                            "is not a handle time above 0")
    if refused:
        shown = "\n".join(refused[:_REPORTED]) + (f"\n... and {len(refused) - _REPORTED} more"
                                                  if len(refused) > _REPORTED else "")
        raise ValueError(f"{len(refused)} {'row' if len(refused) == 1 else 'rows'} of the forecast refused; no plan "
                         f"made:\n{shown}")

    planned, failures, failed = _keln._plan(calls, aht, t.interval, t.sl, t.asa, t.occupancy, t.shrinkage,
                                            t.patience, t.exact, _REPORTED)
    if failed:
        row, code, why = failures[0]
        lines = "\n".join(f"index {frame.index[r]!r} ({labels.iloc[r]}): {w}" for r, _, w in failures)
        more = f"\n... and {failed - len(failures)} more" if failed > len(failures) else ""
        error = _keln._error_classes.get(code, _keln.KelnError)(
            f"the library reported an error for {failed} {'interval' if failed == 1 else 'intervals'}; no plan "
            f"made:\n{lines}{more}")
        error.code, error.function, error.index, error.limit_code = code, "plan", frame.index[row], 0
        error.arguments = {"calls": float(calls[row]), "aht": float(aht[row])}
        raise error

    out = pd.DataFrame({c: frame[c] for c in cols.others}, index=frame.index)
    out["interval"] = labels
    out["calls"] = calls
    out["aht"] = aht
    out["agents"] = planned["agents"]
    if t.shrinkage is not None:
        out["scheduled"] = planned["scheduled"]
    if t.sl is not None:
        out["service_level"] = planned["service_level"]
    out["asa"] = planned["asa"]
    out["occupancy"] = planned["occupancy"]
    if t.patience is not None:
        out["abandoned"] = planned["abandoned"]
    return out


def plan(forecast: pd.DataFrame, *, interval: float, sl: tuple[float, float] | None = None,
         asa: float | None = None, aht: float | None = None, shrinkage: float | None = None,
         occupancy: float | None = None, patience: float | None = None, model: str | None = None) -> pd.DataFrame:
    """The staffing plan of `keln plan` for a forecast in a DataFrame.

    Parameters
    ----------
    forecast : DataFrame
        One row per interval, with the columns `keln plan` reads, letter case and blanks ignored: the calls
        expected in the interval (``calls``, or ``CRTE``, ``volume``, ``offered``, ``contacts``), the average
        handle time in seconds when it changes by interval (``aht``, or ``CDUR``, ``handle time``), and the
        interval's label (``interval``, or ``time``, ``period``, ``start``, or else the first other column;
        without one, the index). Any further columns are carried into the plan unchanged.
    interval : float
        The interval length in seconds (1800 for half an hour). Required, as every unit is.
    sl : (percent, seconds), optional
        Service level target: percent of calls answered within seconds, e.g. (80, 20).
    asa : float, optional
        Average speed of answer at most this many seconds. At least one of sl and asa must be given; with both
        the agents meet both.
    aht : float, optional
        The handle time of every interval in seconds, when the forecast has no handle-time column.
    shrinkage : float, optional
        Percent of paid time the agents are off the phones: scheduled = agents / (1 - shrinkage / 100),
        rounded up, per interval.
    occupancy : float, optional
        Occupancy cap in percent.
    patience : float, optional
        The callers' average patience in seconds: the plan uses an abandoned-calls model (Nomek-C unless
        model='Erla') and adds the percent of calls abandoned.
    model : {'Elgc', 'Nmkc', 'Erla'}, optional
        The model, when it should be stated: Erlang C, or with patience Nomek-C or Erlang A (the exact
        queue, where callers ahead of you abandon too, and no 10 s patience floor).

    Returns
    -------
    DataFrame
        The forecast's index, its other columns, then ``interval``, ``calls``, ``aht``, ``agents``,
        ``scheduled`` (with shrinkage), ``service_level`` (with sl), ``asa``, ``occupancy`` and
        ``abandoned`` (with patience), named and computed as in ``keln plan --csv``; measures are NaN in
        an interval without calls. ``.attrs["targets"]`` and ``.attrs["day"]`` hold the targets and the
        day's summary as ``keln plan --json`` writes them (NaN for its nulls).

    Raises
    ------
    ValueError
        A target, column or row that `keln plan` refuses (every refused row is named).
    KelnError
        The library failed for some interval (its subclass for the first failure's code): a plan without
        that interval would understate the day, so no plan is made.
    """
    if not isinstance(forecast, pd.DataFrame):
        raise TypeError(f"the forecast must be a pandas DataFrame, not {type(forecast).__name__}")
    t = targets(interval=interval, sl=sl, asa=asa, aht=aht, shrinkage=shrinkage, occupancy=occupancy,
                patience=patience, model=model)
    if len(forecast) == 0:
        raise ValueError("the forecast has no intervals")
    out = _plan_frame(forecast, t)
    out.attrs["targets"] = t.as_dict()
    out.attrs["day"] = day(out, interval=t.interval)
    return out


def day(planned: pd.DataFrame, *, interval: float) -> dict[str, Any]:
    """The day's summary of a plan, as ``keln plan --json`` writes it.

    `planned` is what keln.plan or keln.dask.plan returned (for one queue: group a plan of many queues
    first). The calls, the agent-hours required and scheduled (agents x interval), the service level, ASA
    and abandonment weighted by each interval's calls (service_level and abandoned only when the plan has
    them), and the peak: the first interval with the most agents.
    """
    interval = _duration("interval", interval)
    if interval is None:
        raise ValueError("no interval length: give interval=SECONDS")
    if len(planned) == 0:
        raise ValueError("a plan without intervals has no day")
    n = len(planned)
    nan = np.full(n, np.nan)
    column = (lambda name, default: planned[name].to_numpy() if name in planned.columns else default)
    agents = planned["agents"].to_numpy()
    scheduled = column("scheduled", agents)
    d = _keln._day(planned["calls"].to_numpy(), agents, scheduled, column("service_level", nan),
                   planned["asa"].to_numpy(), column("abandoned", nan), interval)
    peak = d.pop("peak")
    if "service_level" not in planned.columns:
        del d["service_level"]
    if "abandoned" not in planned.columns:
        del d["abandoned"]
    d["peak"] = {"interval": planned["interval"].iloc[peak], "agents": int(agents[peak]),
                 "scheduled": int(scheduled[peak])}
    return d


def _function(function: str | Callable[..., Any]) -> Any:
    name = function if isinstance(function, str) else getattr(function, "__name__", None)
    if name not in _keln.functions:
        raise ValueError(f"{function!r} is not a function of this build of keln01")
    return _keln.functions[name]


def apply(frame: pd.DataFrame, function: str | Callable[..., Any], *, errors: str = "codes",
          **arguments: Any) -> pd.DataFrame:
    """Calls a keln01 function once per row of a DataFrame.

    Each argument is the name of one of the frame's columns, or a value (a number, or an array of the
    frame's length) for every row: ``keln.apply(df, "ElgcSlvl", CDUR="aht", CRTE="calls", ITVL=1800,
    TGTM=20, AGTS="agents")``. The result has the frame's index and one column for the result, named by
    the catalogue's result code (``CSLV``), or one per field of a performance record; with errors 'codes'
    (the default) or 'code' also ``ECDE`` with the codes (and ``RCDE`` for a ...Lmts function). errors is
    as for the function itself ('nan' gives no code column, 'raise' raises for the first failing row).
    """
    f = _function(function)
    missing = [name for name in f.inputs if name not in arguments]
    unknown = [name for name in arguments if name not in f.inputs]
    if missing or unknown:
        raise TypeError(f"{f.name} takes {', '.join(f.inputs)}: " +
                        "; ".join(([f"missing {', '.join(missing)}"] if missing else []) +
                                  ([f"no argument {', '.join(unknown)}"] if unknown else [])))
    values = {}
    for name, given in arguments.items():
        if isinstance(given, str):
            if given not in frame.columns:
                raise ValueError(f"{name}={given!r}: the frame has no column {given!r}")
            values[name] = frame[given].to_numpy()
        else:
            values[name] = np.broadcast_to(np.asarray(given), (len(frame),)) if np.ndim(given) == 0 else given
    if errors not in ("raise", "nan", "codes", "code"):
        raise ValueError(f"errors must be 'raise', 'nan', 'codes' or 'code', not {errors!r}")
    result = getattr(_keln, f.name)(**values, errors=errors)
    parts = result if isinstance(result, tuple) else (result,)
    out = pd.DataFrame(index=frame.index)
    if f.record is not None:
        for field in f.outputs:
            out[field] = parts[0][field]
    else:
        out[f.result] = parts[0]
    if len(parts) > 1:
        out["ECDE"] = parts[1]
    if len(parts) > 2:
        out["RCDE"] = parts[2]
    return out
