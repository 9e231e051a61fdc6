#include "models/erlang_c/frac.h"

#include <algorithm>
#include <cmath>

#include "frame/codes.h"
#include "models/erlang_c/formulas.h"
#include "numerics/numerics.h"

namespace keln {

namespace {

constexpr double ACC = 0.0001;
// Far more halvings than a bracket two agents wide can take before the midpoint stops moving.
constexpr int MAX_BISECTIONS = 200;

bool frac_inputs_bad(double CDUR, double CRTE, double ITVL) {
    return !finite_all(CDUR, CRTE, ITVL) || !(ITVL >= 1) || !(CDUR >= 1) || !(CRTE >= 0);
}

double percent(double x) { return std::clamp(x, 0.0, 100.0); }
double nonnegative(double x) { return std::max(x, 0.0); }

// Five whole counts starting at `first` must stay within 32 bits.
bool counts_fit(double first, int points) { return first + points - 1 <= static_cast<double>(INT32_MAX); }

double interpolate(const TNEVILLEARRAY& xa, const TNEVILLEARRAY& ya, int32_t n, double x) {
    double y = 0, dy = 0;
    int32_t code;
    Neville(xa, ya, n, x, y, dy, code);
    return y;
}

}  // namespace

void ElgcFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double* ELGS, double* COFU,
                  double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* ATME, double* DLAY, double* QSZE,
                  int32_t* ECDE) {
    *ECDE = OK;
    *ELGS = *COFU = *CUTL = *CIMD = *CSLV = *CLTE = *ATME = *DLAY = *QSZE = 0;
    if (frac_inputs_bad(CDUR, CRTE, ITVL) || !finite_all(TGTM, AGFR) || TGTM < 0 || AGFR < 0) {
        *ECDE = INVALID_INPUT;
        return;
    }
    if (CRTE == 0) return;
    const double LAMBDA = CRTE / ITVL;
    const double traffic = CDUR * LAMBDA;
    if (!std::isfinite(traffic * 100)) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    *ELGS = traffic;
    if (AGFR <= *ELGS + TRAFFIC_DELTA) {
        *ECDE = OVERLOADED;
        return;
    }
    if (AGFR > 0) *COFU = percent(*ELGS * 100 / AGFR);
    double first = std::trunc(AGFR - 1);
    if (first <= *ELGS + TRAFFIC_DELTA) first = Ceil(*ELGS + TRAFFIC_DELTA);
    if (!counts_fit(first, 5)) {
        *ECDE = INTERNAL_ERROR;
        return;
    }
    TNEVILLEARRAY X, util, imed, slvl, wait, queue, delay;
    for (int32_t i = 1; i <= 5; ++i) {
        const int32_t M = static_cast<int32_t>(first) + (i - 1);
        ElgcState S;
        ELGC_CALC(LAMBDA, CDUR, M, S);
        if (!S.VALID) {
            *ECDE = INTERNAL_ERROR;
            return;
        }
        bool valid;
        X[i] = M;
        util[i] = S.RHOF * 100;
        imed[i] = S.PZW * 100;
        slvl[i] = ELGC_WAITCDF(TGTM, LAMBDA, CDUR, M, valid) * 100;
        wait[i] = S.TW;
        queue[i] = S.LW;
        delay[i] = S.TWD;
    }
    *CUTL = percent(interpolate(X, util, 5, AGFR));
    *CIMD = percent(interpolate(X, imed, 5, AGFR));
    *CSLV = percent(interpolate(X, slvl, 5, AGFR));
    *CLTE = 100 - *CSLV;
    *ATME = nonnegative(interpolate(X, wait, 5, AGFR));
    *QSZE = nonnegative(interpolate(X, queue, 5, AGFR));
    *DLAY = nonnegative(interpolate(X, delay, 5, AGFR));
}

double ElgcFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t* ECDE) {
    *ECDE = OK;
    if (frac_inputs_bad(CDUR, CRTE, ITVL) || !finite_all(TGTM, AGFR) || TGTM < 0 || AGFR < 0) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double LAMBDA = CRTE / ITVL;
    const double ELGS = CDUR * LAMBDA;
    if (!std::isfinite(ELGS)) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (AGFR <= 0 && ELGS <= 0) {
        *ECDE = ZERO_ZERO;
        return 0;
    }
    if (AGFR <= ELGS) {
        *ECDE = OVERLOADED;
        return 0;
    }
    if (ELGS <= 0) return 0;
    TNEVILLEARRAY X, Y;
    int32_t n = 0;
    double A = std::trunc(AGFR - 1);
    if (A < ELGS) {
        // Anchor the curve at the traffic itself, where no call is answered in time.
        ++n;
        X[n] = ELGS;
        Y[n] = 0;
        A = A + 1;
    }
    // AGFR > ELGS >= A - 1, so the walk passes at most two unstable counts before five points are in.
    if (!counts_fit(A, 7)) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    for (int32_t M = static_cast<int32_t>(A); n < 5 && M < static_cast<int32_t>(A) + 7; ++M) {
        bool valid;
        const double p = ELGC_WAITCDF(TGTM, LAMBDA, CDUR, M, valid);
        if (valid && M > ELGS) {
            ++n;
            X[n] = M;
            Y[n] = 100 * p;
        }
    }
    if (n < 5) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    return percent(interpolate(X, Y, n, AGFR));
}

double ElgcFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t* ECDE) {
    *ECDE = OK;
    if (frac_inputs_bad(CDUR, CRTE, ITVL) || !finite_all(TGPC, TGTM) || TGTM < 0 || TGPC < 0 || TGPC > 99.9) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    const double LAMBDA = CRTE / ITVL;
    const double ELGS = CDUR * LAMBDA;
    if (ELGS <= 0) return 0;
    int32_t code;
    const int32_t M = ELGC_AGTSFORSLVL(TGPC, TGTM, LAMBDA, CDUR, code);
    if (code != OK) {
        *ECDE = code;
        return 0;
    }
    double LOW = std::max(static_cast<double>(M) - 1, 0.0);
    double HGH = static_cast<double>(M) + 1;
    if (HGH <= LOW) HGH = LOW + 1;
    for (int i = 0; i < MAX_BISECTIONS; ++i) {
        const double X = (LOW + HGH) * 0.5;
        int32_t err;
        const double S = ElgcFracSvcLevel(CDUR, CRTE, ITVL, TGTM, X, &err);
        if (err != OVERLOADED && std::fabs(S - TGPC) < ACC) return X;
        if (S <= TGPC)
            LOW = X;
        else
            HGH = X;
    }
    *ECDE = ITERATIONS_EXCEEDED;
    return 0;
}

double ElgcFracAgtsSlvlLmts(double MNAF, double MXAF, double MNAU, double MXAU, double CDUR, double CRTE,
                            double ITVL, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE) {
    *RCDE = NO_LIMIT_PROBLEM;
    *ECDE = OK;
    const auto limit_error = [&](int32_t rcde) {
        *RCDE = rcde;
        *ECDE = INVALID_INPUT;
        return 0.0;
    };
    if (!finite_all(MNAF, MXAF, MNAU, MXAU)) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    if (MNAF < 0 || MXAF < 0 || MNAU < 0 || MXAU < 0) return limit_error(NEGATIVE_LIMIT);
    if (MNAU > 100) return limit_error(MINPCT_GT_100);
    if (MNAF > MXAF) return limit_error(MINAG_GT_MAXAG);
    if (MNAU > MXAU) return limit_error(MINAU_GT_MAXAU);
    if (!finite_all(CDUR, CRTE, ITVL, TGPC, TGTM) || CDUR < 0 || CRTE < 0 || ITVL < 1 || TGPC < 0 ||
        TGPC > 100 || TGTM < 0) {
        *ECDE = INVALID_INPUT;
        return 0;
    }
    double R = ElgcFracAgtsSlvl(CDUR, CRTE, ITVL, TGPC, TGTM, ECDE);
    if (*ECDE != OK) return 0;
    const double E = CDUR * CRTE / ITVL + TRAFFIC_DELTA;
    const auto infeasible = [&](int32_t rcde) {
        *RCDE = rcde;
        *ECDE = INFEASIBLE_CASE;
        return 0.0;
    };
    if (MXAF < E) return infeasible(MAXAG_LT_REQDAG);
    if (MNAF > 0 && MNAU > 0 && MNAU > E * 100 / MNAF) return infeasible(MINAG_CONFLICT_MINAU);
    if (MXAF > 0 && MXAU > 0 && MXAU < E * 100 / MXAF) return infeasible(MAXAG_CONFLICT_MAXAU);
    if (MNAF > 0 && R < MNAF) R = MNAF;
    if (MXAF > 0 && R > MXAF) R = MXAF;
    // No traffic leaves R at 0, where the utilisation is a division by zero: a fault, as any other.
    const bool util_limits = (MNAU > 0 || MXAU > 0);
    if (util_limits && R <= 0) {
        *ECDE = INTERNAL_ERROR;
        return 0;
    }
    if (MNAU > 0 && E * 100 / R < MNAU) R = E * 100 / MNAU;
    if (MXAU > 0 && E * 100 / R > MXAU) R = E * 100 / MXAU;
    if (R < E) R = E;
    return R;
}

}  // namespace keln
