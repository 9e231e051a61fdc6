#!/usr/bin/env python3
"""Reference values for the library tests, from the textbook queueing formulas in 30- to 40-digit arithmetic
(Debian's python3-mpmath). Nothing here calls or copies the library: each value comes from the model's own
definition, by a route of its own where the library sums a series.

    python3 tests/library/references/queue_references.py

prints the rows the tests hold, with the figures they compare against. Slow (about a minute): the abandonment
measures are integrals taken by quadrature.
"""
from mpmath import mp, mpf, exp, factorial, gammainc, quad, inf

CDUR = 180  # every case uses 180 s calls; ITVL is 1,800 s, so traffic U erlangs is 10 U calls


# ---- Nomek-C (abandoned calls), the balking form ----
#
# M agents, Poisson arrivals at LAMBDA, exponential service at MU = 1 / CDUR, exponential patience at
# DELTA = 1 / max(10, TLCE). A caller who finds j waiting would be answered after j + 1 completions of the M
# busy agents (a Gamma(j + 1, M MU) time S_j) and abandons if the patience T ~ Exp(DELTA) runs out first; the
# balking form counts such a caller as leaving on arrival, so the state probabilities are those of the birth
# and death chain with arrival rate LAMBDA SIGMA^(j + 1) in state M + j, SIGMA = M MU / (M MU + DELTA).
#
# By PASTA an arriving caller sees state n with probability p(n), so with G(t) = sum_j p(M + j) P(S_j > t):
#   abandoned within X      = integral_0^X DELTA e^(-DELTA t) G(t) dt
#   abandoned at all        = integral_0^inf DELTA e^(-DELTA t) G(t) dt      (checked against the chain's sum)
#   mean time to abandon    = integral_0^inf t DELTA e^(-DELTA t) G(t) dt / abandoned at all
# The library sums the same quantities as series over the competing events; here they are integrals.

def balking_states(u, m, tlce):
    u = mpf(u)
    mu, delta = 1 / mpf(CDUR), 1 / mpf(tlce)
    sigma, rho = m * mu / (m * mu + delta), u / m
    p = [mpf(1)]
    for n in range(1, m + 1):
        p.append(p[-1] * u / n)
    tail = [p[m]]
    while tail[-1] > p[m] * mpf(10) ** -40:
        tail.append(tail[-1] * rho * sigma ** len(tail))
    z = sum(p[:m]) + sum(tail)
    return [t / z for t in tail], sigma, mu, delta


def nomek_abandonment(u, m, tlce, tgtm):
    tlce = max(10, tlce)  # patience under 10 s counts as 10 s
    tail, sigma, mu, delta = balking_states(u, m, tlce)
    g = lambda t: sum(pj * gammainc(j + 1, m * mu * t, inf, regularized=True) for j, pj in enumerate(tail))
    f = lambda t: delta * exp(-delta * t) * g(t)
    cuts = [0, tgtm, 10 * tlce, 100 * tlce, inf]
    within = quad(f, [0, tgtm])
    total = quad(f, cuts)
    mean = quad(lambda t: t * f(t), cuts) / total
    chain = sum(pj * (1 - sigma ** (j + 1)) for j, pj in enumerate(tail))
    assert abs(total / chain - 1) < mpf(10) ** -20, (total, chain)
    return 100 * total, 100 * within, mean


NOMEK_ROWS = [  # traffic (erlangs), patience, target time, agents
    (20, 120, 20, 27), (20, 120, 20, 31), (20, 120, 20, 35), (20, 120, 20, 36), (20, 120, 3600, 29),
    (100, 60, 30, 112), (100, 60, 30, 122), (100, 60, 30, 129),
    (5, 300, 60, 9), (5, 300, 60, 12), (5, 300, 60, 13),
    (20, 5, 15, 30), (20, 5, 15, 36),
]


# ---- Overflow on timeout (limited wait time) ----
#
# M/M/M with every caller leaving the queue once it has waited TAU unanswered. From the virtual waiting time
# (the textbook's closed form): with A = sum_{k < M} U^k / k!, B = U^M / M!, D = M MU - LAMBDA, the normaliser
# is A + B (LAMBDA e^(-D TAU) - M MU) / (LAMBDA - M MU) and a call overflows with probability
# B e^(-D TAU) / normaliser. Every call answered is answered within TAU, so for a target at or beyond TAU the
# service level is 100 (1 - overflow).

def overflow(u, m, tau):
    mp.dps = 40
    u, tau = mpf(u), mpf(tau)
    lam, mu = u / CDUR, 1 / mpf(CDUR)
    a = sum(u ** k / factorial(k) for k in range(m))
    b = u ** m / factorial(m)
    d = m * mu - lam
    if d == 0:
        return b / (a + b * (tau * lam + 1))
    return b * exp(-d * tau) / (a + b * (lam * exp(-d * tau) - m * mu) / (lam - m * mu))


def level_beyond_tau(u, m, tau):
    return 100 * (1 - overflow(u, m, tau))


def lagrange(xs, ys, x):
    total = mpf(0)
    for i, xi in enumerate(xs):
        w = mpf(1)
        for j, xj in enumerate(xs):
            if j != i:
                w *= (x - xj) / mpf(xi - xj)
        total += w * ys[i]
    return total


OVERFLOW_LEVELS = [  # traffic, agents, maximum wait
    (20, 21, 60), (20, 22, 60), (20, 18, 60), (200, 204, 30), (200, 205, 30), (2, 3, 10), (2, 4, 10),
    (2000, 1998, 120), (2000, 1999, 120),
]
# Fractional counts: the rates are read off the polynomial through the five counts from trunc(AGFR).
OVERFLOW_FRACTIONAL = [(20, 21.5, 60), (20, 18.25, 60), (2, 3.5, 10), (200, 204.7, 30)]
# The fractional count whose level (as above) is the target, by bisection between two whole counts: traffic,
# maximum wait, target %, bracket.
OVERFLOW_FRACTIONAL_SEARCHES = [(20, 60, 95, 21, 23), (2, 10, 90, 3, 5), (200, 30, 99, 204, 206)]


def fractional_level(u, x, tau):
    first = max(1, int(x))
    xs = list(range(first, first + 5))
    return lagrange(xs, [level_beyond_tau(u, m, tau) for m in xs], mpf(x))


def main():
    mp.dps = 30
    print("Nomek-C: traffic, patience, target, agents -> CABN, CABW, TABD")
    for u, tlce, tgtm, m in NOMEK_ROWS:
        cabn, cabw, tabd = nomek_abandonment(u, m, tlce, tgtm)
        print(f"  {{{u}, {tlce}, {tgtm}, {m}, {float(cabn):.10g}, {float(cabw):.10g}, {float(tabd):.10g}}}")
    print("Overflow: traffic, agents, maximum wait -> % answered (the level at any target from the maximum wait)")
    for u, m, tau in OVERFLOW_LEVELS:
        print(f"  {{{u}, {m}, {tau}, {float(level_beyond_tau(u, m, tau)):.15g}}}")
    print("Overflow, fractional: traffic, agents, maximum wait -> % answered")
    for u, x, tau in OVERFLOW_FRACTIONAL:
        print(f"  {{{u}, {x}, {tau}, {float(fractional_level(u, x, tau)):.15g}}}")
    print("Overflow, fractional search: traffic, maximum wait, target % -> agents")
    for u, tau, target, lo, hi in OVERFLOW_FRACTIONAL_SEARCHES:
        a, b = mpf(lo), mpf(hi)
        for _ in range(80):
            c = (a + b) / 2
            if fractional_level(u, c, tau) < target:
                a = c
            else:
                b = c
        print(f"  {{{u}, {tau}, {target}, {float(a):.12g}}}")


if __name__ == "__main__":
    main()
