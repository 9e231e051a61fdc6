// Quadrature on one panel: the 8-point Gauss-Legendre rule, for integrands that are smooth on the scale of the
// panel. Callers that cover a long range split it into panels narrower than the scale on which the integrand
// changes and add them up.
#pragma once

namespace keln {

// The rule's nodes on [-1, 1] come in pairs +-GL8_X[k], each of the pair with weight GL8_W[k].
inline constexpr double GL8_X[4] = {0.18343464249564980, 0.52553240991632899, 0.79666647741362674,
                                    0.96028985649753623};
inline constexpr double GL8_W[4] = {0.36268378337836198, 0.31370664587788729, 0.22238103445337447,
                                    0.10122853629037626};

// Integral of f over [lo, hi] from 8 evaluations.
// Regime: f smooth on [lo, hi]; accuracy: exact to rounding for polynomials of degree <= 15, otherwise an error
// of 1.7e-23 (hi - lo)^17 |f^(16)| at some point of the panel.
template <class F>
double GaussLegendre8(double lo, double hi, F f) {
    const double c = (lo + hi) / 2, w = (hi - lo) / 2;
    double sum = 0;
    for (int k = 0; k < 4; ++k) sum += GL8_W[k] * (f(c - w * GL8_X[k]) + f(c + w * GL8_X[k]));
    return w * sum;
}

}  // namespace keln
