"""Plans and calls over Dask DataFrames, partition by partition.

Every interval of a plan and every row of a call is computed on its own, so a Dask DataFrame of any size
(thousands of queues times a year of intervals) is planned partition by partition, by keln.plan's own code,
and gives exactly the rows keln.plan gives for the same frame in memory. The extension releases the GIL, so
Dask's threaded scheduler keeps every core busy; the process-based and distributed schedulers work too.

    >>> import dask.dataframe as dd
    >>> import keln.dask
    >>> planned = keln.dask.plan(dd.from_pandas(forecast, npartitions=8), interval=1800, sl=(80, 20), aht=240)
    >>> planned.compute()                                                   # doctest: +SKIP

The day's summary is a reduction over each queue's intervals: keln.day on each group of the computed plan,
or ``planned.groupby("queue").apply(...)`` with it in Dask.
"""
from __future__ import annotations

import functools
from collections.abc import Callable
from typing import Any

import dask.dataframe as dd

from . import _frame


def plan(forecast: dd.DataFrame, *, interval: float, sl: tuple[float, float] | None = None,
         asa: float | None = None, aht: float | None = None, shrinkage: float | None = None,
         occupancy: float | None = None, patience: float | None = None, model: str | None = None) -> dd.DataFrame:
    """keln.plan over a Dask DataFrame: the same columns, targets and rows, computed per partition.

    The targets are checked at once; a row that keln.plan refuses, or an interval for which the library
    fails, raises when the plan is computed, as keln.plan would. The result has no day summary (see keln.day).
    """
    if not isinstance(forecast, dd.DataFrame):
        raise TypeError(f"the forecast must be a Dask DataFrame, not {type(forecast).__name__}")
    t = _frame.targets(interval=interval, sl=sl, asa=asa, aht=aht, shrinkage=shrinkage, occupancy=occupancy,
                       patience=patience, model=model)
    work = functools.partial(_frame._plan_frame, t=t)
    return forecast.map_partitions(work, meta=work(forecast._meta))


def apply(frame: dd.DataFrame, function: str | Callable[..., Any], *, errors: str = "codes",
          **arguments: Any) -> dd.DataFrame:
    """keln.apply over a Dask DataFrame: a function called once per row, partition by partition.

    Arguments name columns or give one value for every row; an array argument cannot follow the partitions
    and is refused.
    """
    if not isinstance(frame, dd.DataFrame):
        raise TypeError(f"the frame must be a Dask DataFrame, not {type(frame).__name__}")
    for name, given in arguments.items():
        if not isinstance(given, str) and getattr(given, "ndim", 0) != 0:
            raise TypeError(f"{name}: give a column name or one value for every row, not an array")
    work = functools.partial(_frame.apply, function=function, errors=errors, **arguments)
    return frame.map_partitions(work, meta=work(frame._meta))
