"""Call-centre staffing with keln01 from Python, NumPy and pandas.

Every function of the keln01 library is here under its own name, with the export table's argument names
as keywords::

    >>> import keln
    >>> keln.ElgcAgsl(CDUR=180, CRTE=200, ITVL=1800, TGPC=80, TGTM=20)
    24

Any argument may be a NumPy array, a list or a pandas Series: the arguments broadcast together and the loop
runs in C++ without the GIL. A failing scalar call raises a subclass of KelnError (Overloaded,
InvalidInput, ...); an array call gives NaN (or -1 for a whole count) where a call failed, and the codes
with errors="codes". keln.plan makes the staffing plan of `keln plan` from a pandas DataFrame, keln.apply
calls a function over a DataFrame's rows, and keln.dask does both over a Dask DataFrame.
"""
from ._keln import *  # noqa: F401,F403 -- every export of this build of keln01, its record types and errors
from ._keln import KelnError, NotImplemented, codes, code_text, functions, version  # noqa: F401
from ._frame import apply, day, plan  # noqa: F401

__version__ = "{}.{}.{}".format(*version())
