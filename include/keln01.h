/*
** keln01.h -- the public interface of keln01, the Keln queueing library for call-centre staffing.
**
** Every export evaluates one queueing model for one traffic situation and returns one measure, one agent
** count or a whole performance record. Arguments and results are plain numbers: doubles, and 32-bit signed
** integers for agent counts, queue limits, attempts, codes and versions. Outputs are the caller's own
** variables, passed by reference; the library writes into them and keeps no reference after the call. The
** library allocates nothing and keeps no state between calls: any number of threads may call any exports at
** once.
**
** Traffic inputs, in one time unit throughout (seconds in the Keln Wizard):
**   CDUR  average call duration          CRTE  calls expected during the interval
**   ITVL  interval length                TGTM  target answer time
**   TGPC  target % of calls answered within TGTM
**   AGTS  agents, whole (int32)          AGFR  agents, fractional
**   UMPH  unaccounted minutes per hour per agent (shrinkage)
** The offered traffic is CDUR * CRTE / ITVL erlangs. Percentages are on the 0..100 scale everywhere.
**
** Failures are values, never exceptions and never NaN or infinity:
**   - single-measure exports (…Imed, …Slvl, …) return the measure, or the negated error code as a double
**     (-2.0 OVERLOADED, -3.0 INVALID_INPUT, …); measures are never negative;
**   - short-form agent exports (…Agsl, …Agts, …Agls, …Agab) return the agent count or the negated code;
**   - long-form exports, performance records (…Perf) and limit routines (…Lmts) report the code in ECDE
**     (and a limit code in RCDE); their result is then normally 0.
** Non-finite double arguments (NaN, ±infinity) are INVALID_INPUT in every export.
**
** On 32-bit Windows the library is keln01.dll and every export uses stdcall, bound by undecorated name.
*/
#ifndef KELN01_H
#define KELN01_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#  define KELN_CALL __stdcall
#else
#  define KELN_CALL
#endif

#if defined(KELN_BUILDING_LIBRARY)
#  if defined(_WIN32)
#    define KELN_API __declspec(dllexport)
#  else
#    define KELN_API __attribute__((visibility("default")))
#  endif
#else
#  if defined(_WIN32)
#    define KELN_API __declspec(dllimport)
#  else
#    define KELN_API
#  endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Written by `keln_gen header` from keln01_codes.def, keln01_measures.def and keln01_exports.def; a test
** keeps it equal. */
/* BEGIN GENERATED */

/* Error codes (ECDE), returned negated by single-measure and short-form exports. */
enum {
    KELN_OK = 0,                   /* the result is valid */
    KELN_ZERO_ZERO = 1,            /* no agents and no traffic */
    KELN_OVERLOADED = 2,           /* no steady state: the agents do not exceed the traffic by 0.0001 erlang */
    KELN_INVALID_INPUT = 3,        /* an input is outside its range, or not a finite number */
    KELN_INTERNAL_ERROR = 4,       /* an arithmetic fault was caught, or a selector has no such measure */
    KELN_ITERATIONS_EXCEEDED = 5,  /* a search or series reached its bound: the inputs are too extreme */
    KELN_INFEASIBLE_CASE = 6       /* the limits given to a …Lmts routine cannot all be met (see RCDE) */
};

/* Limit codes (RCDE) of the …Lmts routines; 0 means no limit problem. */
enum {
    KELN_NEGATIVE_LIMIT = 1,       /* a limit is negative                           (with INVALID_INPUT) */
    KELN_MINPCT_GT_100 = 2,        /* minimum utilisation above 100                 (with INVALID_INPUT) */
    KELN_MINAG_GT_MAXAG = 3,       /* minimum agents above maximum agents           (with INVALID_INPUT) */
    KELN_MINAU_GT_MAXAU = 4,       /* minimum utilisation above maximum             (with INVALID_INPUT) */
    KELN_MAXAG_LT_REQDAG = 5,      /* maximum agents below the traffic              (with INFEASIBLE_CASE) */
    KELN_MINAG_CONFLICT_MINAU = 6, /* minimum agents already under minimum util.    (with INFEASIBLE_CASE) */
    KELN_MAXAG_CONFLICT_MAXAU = 7  /* maximum agents still over maximum util.       (with INFEASIBLE_CASE) */
};

/* The measure selector: which output of a performance record a single-measure export returns. */
typedef enum RESULTCODE {
    RCIMED = 0,                    /* % calls answered immediately             CIMD */
    RCSLVL = 1,                    /* % calls answered within target           CSLV */
    RCLATE = 2,                    /* % calls answered later than target       CLTE */
    RCQSZE = 3,                    /* average queue size                       QSZE */
    RCWAIT = 4,                    /* average answer time, all calls           ATME */
    RCDLAY = 5,                    /* average delay of the calls that wait     DLAY */
    RCUTIL = 6,                    /* % agent utilisation                      CUTL or COFU, per family */
    RCOFUT = 7,                    /* % offered agent utilisation              COFU */
    RCABND = 8,                    /* % calls abandoned                        CABN */
    RCANSD = 9,                    /* calls answered: not delivered by any selector */
    RCAWTH = 10,                   /* % calls abandoned within target          CABW */
    RCTABD = 11,                   /* average time to abandon                  TABD */
    RCATMP = 12,                   /* average call attempts per call           ATMP */
    RCBLCK = 13,                   /* % call attempts that are blocked         CBLK */
    RCRTRT = 14,                   /* retry ratio                              RTRT */
    RCLOSS = 15,                   /* % calls lost                             CBSY */
    RCBUSY = 16,                   /* % calls getting a busy signal            CBSY */
    RCATME = 17                    /* average answer time                      ATME */
} RESULTCODE;

/* The exports. */

/* ---- Service exports ---- */
/* KelnVerMajor: Major version (8). K is ignored. */
KELN_API int32_t KELN_CALL KelnVerMajor(int32_t K);
/* KelnVerMinor: Minor version (0). K is ignored. */
KELN_API int32_t KELN_CALL KelnVerMinor(int32_t K);
/* KelnChangeLevel: Change level of this release (507). K is ignored. */
KELN_API int32_t KELN_CALL KelnChangeLevel(int32_t K);
/* TestLong: Binding test: shows "TestLong returning 8" (a message box on Windows, standard error elsewhere); returns 8. */
KELN_API int32_t KELN_CALL TestLong(void);

/* ---- Erlang C, whole agents ---- */
/* ElgcAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL ElgcAgsl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM);
/* ElgcAgts: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL ElgcAgts(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM);
/* ElgcImed: % calls answered immediately. */
KELN_API double KELN_CALL ElgcImed(double CDUR, double CRTE, double ITVL, int32_t AGTS);
/* ElgcSlvl: % calls answered within target. */
KELN_API double KELN_CALL ElgcSlvl(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS);
/* ElgcLate: % calls answered later than target. */
KELN_API double KELN_CALL ElgcLate(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS);
/* ElgcQsze: average queue size. */
KELN_API double KELN_CALL ElgcQsze(double CDUR, double CRTE, double ITVL, int32_t AGTS);
/* ElgcAtme: average answer time, all calls. */
KELN_API double KELN_CALL ElgcAtme(double CDUR, double CRTE, double ITVL, int32_t AGTS);
/* ElgcWait: average answer time, all calls. */
KELN_API double KELN_CALL ElgcWait(double CDUR, double CRTE, double ITVL, int32_t AGTS);
/* ElgcDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL ElgcDlay(double CDUR, double CRTE, double ITVL, int32_t AGTS);
/* ElgcUtil: % agent utilisation. */
KELN_API double KELN_CALL ElgcUtil(double CDUR, double CRTE, double ITVL, int32_t AGTS);
/* ElgcAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API int32_t KELN_CALL ElgcAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t* ECDE);
/* ElgcSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL ElgcSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t* ECDE);
/* ElgcAgtsSlvlLmts: not implemented: returns -999 and writes neither RCDE nor ECDE. */
KELN_API int32_t KELN_CALL ElgcAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE);
/* ElgcPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL ElgcPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE);

/* ---- Erlang C, fractional agents ---- */
/* ElgcFracAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API double KELN_CALL ElgcFracAgsl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM);
/* ElgcFracImed: % calls answered immediately. */
KELN_API double KELN_CALL ElgcFracImed(double CDUR, double CRTE, double ITVL, double AGFR);
/* ElgcFracSlvl: % calls answered within target. */
KELN_API double KELN_CALL ElgcFracSlvl(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR);
/* ElgcFracLate: % calls answered later than target. */
KELN_API double KELN_CALL ElgcFracLate(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR);
/* ElgcFracQsze: average queue size. */
KELN_API double KELN_CALL ElgcFracQsze(double CDUR, double CRTE, double ITVL, double AGFR);
/* ElgcFracAtme: average answer time, all calls. */
KELN_API double KELN_CALL ElgcFracAtme(double CDUR, double CRTE, double ITVL, double AGFR);
/* ElgcFracDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL ElgcFracDlay(double CDUR, double CRTE, double ITVL, double AGFR);
/* ElgcFracUtil: % agent utilisation. */
KELN_API double KELN_CALL ElgcFracUtil(double CDUR, double CRTE, double ITVL, double AGFR);
/* ElgcFracAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API double KELN_CALL ElgcFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t* ECDE);
/* ElgcFracAgtsSlvlLmts: agents for a service level within agent and utilisation limits; RCDE and ECDE. */
KELN_API double KELN_CALL ElgcFracAgtsSlvlLmts(double MNAF, double MXAF, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE);
/* ElgcFracSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL ElgcFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t* ECDE);
/* ElgcFracPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL ElgcFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE);

/* ---- Erlang C, agents with shrinkage (UMPH) ---- */
/* ElgcShrkAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL ElgcShrkAgsl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH);
/* ElgcShrkImed: % calls answered immediately. */
KELN_API double KELN_CALL ElgcShrkImed(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH);
/* ElgcShrkSlvl: % calls answered within target. */
KELN_API double KELN_CALL ElgcShrkSlvl(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH);
/* ElgcShrkLate: % calls answered later than target. */
KELN_API double KELN_CALL ElgcShrkLate(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH);
/* ElgcShrkQsze: average queue size. */
KELN_API double KELN_CALL ElgcShrkQsze(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH);
/* ElgcShrkAtme: average answer time, all calls. */
KELN_API double KELN_CALL ElgcShrkAtme(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH);
/* ElgcShrkDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL ElgcShrkDlay(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH);
/* ElgcShrkUtil: % agent utilisation. */
KELN_API double KELN_CALL ElgcShrkUtil(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH);
/* ElgcShrkAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API int32_t KELN_CALL ElgcShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, int32_t* ECDE);
/* ElgcShrkSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL ElgcShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t* ECDE);
/* ElgcShrkPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL ElgcShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE);
/* END GENERATED */

#ifdef __cplusplus
}
#endif

#endif /* KELN01_H */
