"""keln.dask plans and calls partition by partition, with the rows of keln.plan and keln.apply."""
import dask
import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest

import keln
import keln.dask


@pytest.fixture
def queues() -> pd.DataFrame:
    """Three queues of a day each; the partitions below cut through queues."""
    rng = np.random.default_rng(7)
    frames = [pd.DataFrame({"queue": q, "interval": [f"{i // 2:02d}:{i % 2 * 30:02d}" for i in range(48)],
                            "calls": rng.integers(0, 400, 48).astype(float), "aht": rng.uniform(150, 400, 48)})
              for q in ("billing", "sales", "support")]
    return pd.concat(frames, ignore_index=True)


@pytest.fixture(autouse=True)
def local_threads():
    with dask.config.set(scheduler="threads", num_workers=2):
        yield


def test_the_plan_of_a_dask_frame_is_the_in_memory_plan(queues):
    targets = dict(interval=1800, sl=(80, 20), asa=25, shrinkage=30, patience=120)
    planned = keln.dask.plan(dd.from_pandas(queues, npartitions=5), **targets)
    assert isinstance(planned, dd.DataFrame)
    got = planned.compute()
    expected = keln.plan(queues, **targets)
    pd.testing.assert_frame_equal(got, expected, check_exact=True)
    # The day of each queue, from the computed rows.
    for queue, rows in queues.groupby("queue"):
        assert keln.day(got[got.queue == queue], interval=1800) == keln.plan(rows, **targets).attrs["day"]


def test_a_call_over_a_dask_frame_is_the_in_memory_call(queues):
    # Every other row one agent short of a stable queue.
    agents = (queues.calls * queues.aht / 1800).astype(int) + queues.index % 2
    ddf = dd.from_pandas(queues.assign(agents=agents), npartitions=4)
    args = dict(CDUR="aht", CRTE="calls", ITVL=1800, TGTM=20, AGTS="agents")
    got = keln.dask.apply(ddf, "ElgcPerf", **args).compute()
    expected = keln.apply(ddf.compute(), keln.ElgcPerf, **args)
    pd.testing.assert_frame_equal(got, expected, check_exact=True)
    assert (got["ECDE"] == 2).any() and (got["ECDE"] == 0).any()  # both kinds of rows went through


def test_failures_surface_when_the_plan_is_computed(queues):
    queues.loc[100, "calls"] = 1e300
    planned = keln.dask.plan(dd.from_pandas(queues, npartitions=3), interval=1800, sl=(80, 20))
    with pytest.raises(keln.IterationsExceeded, match="no plan made"):
        planned.compute()


def test_targets_are_checked_at_once_and_arrays_cannot_follow_partitions(queues):
    ddf = dd.from_pandas(queues, npartitions=2)
    with pytest.raises(ValueError, match="no target"):
        keln.dask.plan(ddf, interval=1800)
    with pytest.raises(TypeError, match="AGTS: give a column name or one value"):
        keln.dask.apply(ddf, "ElgcSlvl", CDUR="aht", CRTE="calls", ITVL=1800, TGTM=20, AGTS=np.arange(3))
