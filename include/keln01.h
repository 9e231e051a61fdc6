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
** Non-finite double arguments (NaN, ±infinity) are INVALID_INPUT in every export. keln_code_text and
** keln_limit_text, defined in this header, give the words the Keln Wizard shows for a code.
**
** On 32-bit Windows the library is keln01.dll and every export uses stdcall, bound by undecorated name.
**
** What the models assume (`keln describe` and the README say how far each lies from the exact queue): Poisson
** arrivals, exponential call durations, first come first served. Erlang C (Elgc: callers wait as long as it
** takes), Erlang B (Elgb: a blocked call is lost), the limited queue (Lqsz: at most MXQZ waiting) and the
** maximum-wait queue (Lwtm: a caller not answered within MXWT overflows) are exact for their assumptions.
** Erlang B with retries (Ebex) takes retries as fresh traffic, long after the block. Nomek-C (Nmkc)
** approximates callers with an exponential patience TLCE (at least 10 time units): its shares answered and
** abandoned treat a caller who would abandon as leaving on arrival, its waits and queue come from the exact
** chain; in every record CIMD <= CSLV <= 100 - CABN.
** Records agree with each other: with UMPH = 0 a shrinkage record is the plain one, and a fractional record at a
** whole count the whole-agent one. In the maximum-wait queue QSZE is the time-average number waiting (LAMBDA
** times ATME, the overflowing calls' MXWT included) and DLAY the mean wait of the calls answered after a wait.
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

/* The status text of an error code, as the Keln Wizard and the keln tool show it: "OK", "Overloaded",
** ...; "Unknown error code" for any other value. Pass ECDE, or minus a negative result of a
** single-measure or short-form export. Defined in the header, not exported: it needs no library. */
static inline const char* keln_code_text(int32_t code) {
    switch (code) {
    case KELN_OK: return "OK";
    case KELN_ZERO_ZERO: return "Zero-zero";
    case KELN_OVERLOADED: return "Overloaded";
    case KELN_INVALID_INPUT: return "Invalid input";
    case KELN_INTERNAL_ERROR: return "Internal error";
    case KELN_ITERATIONS_EXCEEDED: return "Iterations exceeded";
    case KELN_INFEASIBLE_CASE: return "Infeasible case";
    default: return "Unknown error code";
    }
}

/* The text of a limit code (RCDE): "No limit problem" for 0, "Unknown limit code" for a value
** outside the table. */
static inline const char* keln_limit_text(int32_t code) {
    switch (code) {
    case 0: return "No limit problem";
    case KELN_NEGATIVE_LIMIT: return "Negative limit";
    case KELN_MINPCT_GT_100: return "Minimum utilisation above 100";
    case KELN_MINAG_GT_MAXAG: return "Minimum agents above maximum";
    case KELN_MINAU_GT_MAXAU: return "Minimum utilisation above maximum";
    case KELN_MAXAG_LT_REQDAG: return "Maximum agents below the traffic";
    case KELN_MINAG_CONFLICT_MINAU: return "Minimum agents under minimum utilisation";
    case KELN_MAXAG_CONFLICT_MAXAU: return "Maximum agents over maximum utilisation";
    default: return "Unknown limit code";
    }
}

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
    RCATME = 17,                   /* average answer time                      ATME */
    RCWALL = 18                    /* average wait, every caller (answered or abandoned) WALL */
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

/* ---- Erlang B, whole agents ---- */
/* ElgbAgls: agents needed for a loss rate of at most TGLS %, or minus the error code. */
KELN_API int32_t KELN_CALL ElgbAgls(double CDUR, double CRTE, double ITVL, double TGLS);
/* ElgbOfut: % offered agent utilisation. */
KELN_API double KELN_CALL ElgbOfut(double CDUR, double CRTE, double ITVL, int32_t AGTS);
/* ElgbUtil: % agent utilisation. */
KELN_API double KELN_CALL ElgbUtil(double CDUR, double CRTE, double ITVL, int32_t AGTS);
/* ElgbLoss: % calls lost. */
KELN_API double KELN_CALL ElgbLoss(double CDUR, double CRTE, double ITVL, int32_t AGTS);
/* ElgbAgtsLoss: agents needed for a loss rate of at most TGLS %; code in ECDE. */
KELN_API int32_t KELN_CALL ElgbAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t* ECDE);
/* ElgbLossRate: % calls lost; code in ECDE. */
KELN_API double KELN_CALL ElgbLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, int32_t* ECDE);
/* ElgbPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL ElgbPerf(double CDUR, double CRTE, double ITVL, int32_t AGTS, double* ELGS, double* COFU, double* CUTL, double* CBSY, int32_t* ECDE);

/* ---- Erlang B, fractional agents ---- */
/* ElgbFracAgls: agents needed for a loss rate of at most TGLS %, or minus the error code. */
KELN_API double KELN_CALL ElgbFracAgls(double CDUR, double CRTE, double ITVL, double TGLS);
/* ElgbFracOfut: % offered agent utilisation. */
KELN_API double KELN_CALL ElgbFracOfut(double CDUR, double CRTE, double ITVL, double AGFR);
/* ElgbFracUtil: % agent utilisation. */
KELN_API double KELN_CALL ElgbFracUtil(double CDUR, double CRTE, double ITVL, double AGFR);
/* ElgbFracLoss: % calls lost. */
KELN_API double KELN_CALL ElgbFracLoss(double CDUR, double CRTE, double ITVL, double AGFR);
/* ElgbFracAgtsLoss: agents needed for a loss rate of at most TGLS %; code in ECDE. */
KELN_API double KELN_CALL ElgbFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t* ECDE);
/* ElgbFracLossRate: % calls lost; code in ECDE. */
KELN_API double KELN_CALL ElgbFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, int32_t* ECDE);
/* ElgbFracPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL ElgbFracPerf(double CDUR, double CRTE, double ITVL, double AGFR, double* ELGS, double* COFU, double* CUTL, double* CBSY, int32_t* ECDE);

/* ---- Erlang B, agents with shrinkage (UMPH) ---- */
/* ElgbShrkAgls: agents needed for a loss rate of at most TGLS %, or minus the error code. */
KELN_API int32_t KELN_CALL ElgbShrkAgls(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH);
/* ElgbShrkOfut: % offered agent utilisation. */
KELN_API double KELN_CALL ElgbShrkOfut(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH);
/* ElgbShrkUtil: % agent utilisation. */
KELN_API double KELN_CALL ElgbShrkUtil(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH);
/* ElgbShrkLoss: % calls lost. */
KELN_API double KELN_CALL ElgbShrkLoss(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH);
/* ElgbShrkAgtsLoss: agents needed for a loss rate of at most TGLS %; code in ECDE. */
KELN_API int32_t KELN_CALL ElgbShrkAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, int32_t* ECDE);
/* ElgbShrkLossRate: % calls lost; code in ECDE. */
KELN_API double KELN_CALL ElgbShrkLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t* ECDE);
/* ElgbShrkPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL ElgbShrkPerf(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, double* ELGS, double* COFU, double* CUTL, double* CADH, double* CBSY, int32_t* ECDE);

/* ---- Erlang B extended (retry), whole agents ---- */
/* EbexAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL EbexAgsl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT);
/* EbexAgab: agents needed for an abandon rate of at most TGAB %, or minus the error code. */
KELN_API int32_t KELN_CALL EbexAgab(double CDUR, double CRTE, double ITVL, double RABA, double TGAB);
/* EbexBlck: % call attempts that are blocked. */
KELN_API double KELN_CALL EbexBlck(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS);
/* EbexAbnd: % calls abandoned. */
KELN_API double KELN_CALL EbexAbnd(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS);
/* EbexOfut: % offered agent utilisation. */
KELN_API double KELN_CALL EbexOfut(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS);
/* EbexUtil: % agent utilisation. */
KELN_API double KELN_CALL EbexUtil(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS);
/* EbexImed: % calls answered immediately. */
KELN_API double KELN_CALL EbexImed(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS);
/* EbexLate: % calls answered later than target. */
KELN_API double KELN_CALL EbexLate(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS);
/* EbexSlvl: % calls answered within target. */
KELN_API double KELN_CALL EbexSlvl(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS);
/* EbexAtmp: average call attempts per call. */
KELN_API double KELN_CALL EbexAtmp(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS);
/* EbexRtrt: retry ratio. */
KELN_API double KELN_CALL EbexRtrt(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS);
/* EbexAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API int32_t KELN_CALL EbexAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT, int32_t* ECDE);
/* EbexAgtsAbnd: agents needed for an abandon rate of at most TGAB %; code in ECDE. */
KELN_API int32_t KELN_CALL EbexAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, int32_t* ECDE);
/* EbexBlock: % call attempts that are blocked; code in ECDE. */
KELN_API double KELN_CALL EbexBlock(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, int32_t* ECDE);
/* EbexAbndRate: % calls abandoned; code in ECDE. */
KELN_API double KELN_CALL EbexAbndRate(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, int32_t* ECDE);
/* EbexPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL EbexPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* ATMP, double* CBLK, double* RTRT, int32_t* ECDE);

/* ---- Erlang B extended (retry), fractional agents ---- */
/* EbexFracAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API double KELN_CALL EbexFracAgsl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT);
/* EbexFracAgab: agents needed for an abandon rate of at most TGAB %, or minus the error code. */
KELN_API double KELN_CALL EbexFracAgab(double CDUR, double CRTE, double ITVL, double RABA, double TGAB);
/* EbexFracBlck: % call attempts that are blocked. */
KELN_API double KELN_CALL EbexFracBlck(double CDUR, double CRTE, double ITVL, double RABA, double AGFR);
/* EbexFracAbnd: % calls abandoned. */
KELN_API double KELN_CALL EbexFracAbnd(double CDUR, double CRTE, double ITVL, double RABA, double AGFR);
/* EbexFracOfut: % offered agent utilisation. */
KELN_API double KELN_CALL EbexFracOfut(double CDUR, double CRTE, double ITVL, double RABA, double AGFR);
/* EbexFracUtil: % agent utilisation. */
KELN_API double KELN_CALL EbexFracUtil(double CDUR, double CRTE, double ITVL, double RABA, double AGFR);
/* EbexFracImed: % calls answered immediately. */
KELN_API double KELN_CALL EbexFracImed(double CDUR, double CRTE, double ITVL, double RABA, double AGFR);
/* EbexFracLate: % calls answered later than target. */
KELN_API double KELN_CALL EbexFracLate(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, double AGFR);
/* EbexFracSlvl: % calls answered within target. */
KELN_API double KELN_CALL EbexFracSlvl(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, double AGFR);
/* EbexFracAtmp: average call attempts per call. */
KELN_API double KELN_CALL EbexFracAtmp(double CDUR, double CRTE, double ITVL, double RABA, double AGFR);
/* EbexFracRtrt: retry ratio. */
KELN_API double KELN_CALL EbexFracRtrt(double CDUR, double CRTE, double ITVL, double RABA, double AGFR);
/* EbexFracAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API double KELN_CALL EbexFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT, int32_t* ECDE);
/* EbexFracAgtsAbnd: agents needed for an abandon rate of at most TGAB %; code in ECDE. */
KELN_API double KELN_CALL EbexFracAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, int32_t* ECDE);
/* EbexFracBlckRate: % call attempts that are blocked; code in ECDE. */
KELN_API double KELN_CALL EbexFracBlckRate(double CDUR, double CRTE, double ITVL, double RABA, double AGFR, int32_t* ECDE);
/* EbexFracAbndRate: % calls abandoned; code in ECDE. */
KELN_API double KELN_CALL EbexFracAbndRate(double CDUR, double CRTE, double ITVL, double RABA, double AGFR, int32_t* ECDE);
/* EbexFracPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL EbexFracPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, double AGFR, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* ATMP, double* CBLK, double* RTRT, int32_t* ECDE);

/* ---- Erlang B extended (retry), agents with shrinkage (UMPH) ---- */
/* EbexShrkAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL EbexShrkAgsl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT, double UMPH);
/* EbexShrkAgab: agents needed for an abandon rate of at most TGAB %, or minus the error code. */
KELN_API int32_t KELN_CALL EbexShrkAgab(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, double UMPH);
/* EbexShrkBlck: % call attempts that are blocked. */
KELN_API double KELN_CALL EbexShrkBlck(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH);
/* EbexShrkAbnd: % calls abandoned. */
KELN_API double KELN_CALL EbexShrkAbnd(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH);
/* EbexShrkOfut: % offered agent utilisation. */
KELN_API double KELN_CALL EbexShrkOfut(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH);
/* EbexShrkUtil: % agent utilisation. */
KELN_API double KELN_CALL EbexShrkUtil(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH);
/* EbexShrkImed: % calls answered immediately. */
KELN_API double KELN_CALL EbexShrkImed(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH);
/* EbexShrkLate: % calls answered later than target. */
KELN_API double KELN_CALL EbexShrkLate(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, double UMPH);
/* EbexShrkSlvl: % calls answered within target. */
KELN_API double KELN_CALL EbexShrkSlvl(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, double UMPH);
/* EbexShrkAtmp: average call attempts per call. */
KELN_API double KELN_CALL EbexShrkAtmp(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH);
/* EbexShrkRtrt: retry ratio. */
KELN_API double KELN_CALL EbexShrkRtrt(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH);
/* EbexShrkAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API int32_t KELN_CALL EbexShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double RABA, double TGPC, int32_t TGAT, double UMPH, int32_t* ECDE);
/* EbexShrkAgtsAbnd: agents needed for an abandon rate of at most TGAB %; code in ECDE. */
KELN_API int32_t KELN_CALL EbexShrkAgtsAbnd(double CDUR, double CRTE, double ITVL, double RABA, double TGAB, double UMPH, int32_t* ECDE);
/* EbexShrkBlckRate: % call attempts that are blocked; code in ECDE. */
KELN_API double KELN_CALL EbexShrkBlckRate(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH, int32_t* ECDE);
/* EbexShrkAbndRate: % calls abandoned; code in ECDE. */
KELN_API double KELN_CALL EbexShrkAbndRate(double CDUR, double CRTE, double ITVL, double RABA, int32_t AGTS, double UMPH, int32_t* ECDE);
/* EbexShrkPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL EbexShrkPerf(double CDUR, double CRTE, double ITVL, double RABA, int32_t TGAT, int32_t AGTS, double UMPH, double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* ATMP, double* CBLK, double* RTRT, int32_t* ECDE);

/* ---- Nomek-C (abandoned calls), whole agents ---- */
/* NmkcAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL NmkcAgsl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM);
/* NmkcAgab: agents needed for an abandon rate of at most TGAB %, or minus the error code. */
KELN_API int32_t KELN_CALL NmkcAgab(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB);
/* NmkcImed: % calls answered immediately. */
KELN_API double KELN_CALL NmkcImed(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* NmkcSlvl: % calls answered within target. */
KELN_API double KELN_CALL NmkcSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS);
/* NmkcLate: % calls answered later than target. */
KELN_API double KELN_CALL NmkcLate(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS);
/* NmkcQsze: average queue size. */
KELN_API double KELN_CALL NmkcQsze(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* NmkcAtme: average answer time, all calls. */
KELN_API double KELN_CALL NmkcAtme(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* NmkcWait: average answer time, all calls. */
KELN_API double KELN_CALL NmkcWait(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* NmkcDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL NmkcDlay(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* NmkcUtil: % agent utilisation. */
KELN_API double KELN_CALL NmkcUtil(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* NmkcAbnd: % calls abandoned. */
KELN_API double KELN_CALL NmkcAbnd(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* NmkcAwth: % calls abandoned within target. */
KELN_API double KELN_CALL NmkcAwth(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS);
/* NmkcTabd: average time to abandon. */
KELN_API double KELN_CALL NmkcTabd(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* NmkcAgtsAbnd: agents needed for an abandon rate of at most TGAB %; code in ECDE. */
KELN_API int32_t KELN_CALL NmkcAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE);
/* NmkcAgtsAbndLmts: agents for an abandon rate within agent and utilisation limits; RCDE and ECDE. */
KELN_API int32_t KELN_CALL NmkcAgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* RCDE, int32_t* ECDE);
/* NmkcAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API int32_t KELN_CALL NmkcAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* ECDE);
/* NmkcAgtsSlvlLmts: agents for a service level within agent and utilisation limits; RCDE and ECDE. */
KELN_API int32_t KELN_CALL NmkcAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE);
/* NmkcSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL NmkcSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, int32_t* ECDE);
/* NmkcAbndRate: % calls abandoned; code in ECDE. */
KELN_API double KELN_CALL NmkcAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, int32_t* ECDE);
/* NmkcPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL NmkcPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW, double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE);

/* ---- Nomek-C (abandoned calls), fractional agents ---- */
/* NmkcFracAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API double KELN_CALL NmkcFracAgsl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM);
/* NmkcFracAgab: agents needed for an abandon rate of at most TGAB %, or minus the error code. */
KELN_API double KELN_CALL NmkcFracAgab(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB);
/* NmkcFracImed: % calls answered immediately. */
KELN_API double KELN_CALL NmkcFracImed(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* NmkcFracSlvl: % calls answered within target. */
KELN_API double KELN_CALL NmkcFracSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR);
/* NmkcFracLate: % calls answered later than target. */
KELN_API double KELN_CALL NmkcFracLate(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR);
/* NmkcFracQsze: average queue size. */
KELN_API double KELN_CALL NmkcFracQsze(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* NmkcFracAtme: average answer time, all calls. */
KELN_API double KELN_CALL NmkcFracAtme(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* NmkcFracDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL NmkcFracDlay(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* NmkcFracUtil: % agent utilisation. */
KELN_API double KELN_CALL NmkcFracUtil(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* NmkcFracAbnd: % calls abandoned. */
KELN_API double KELN_CALL NmkcFracAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* NmkcFracAwth: % calls abandoned within target. */
KELN_API double KELN_CALL NmkcFracAwth(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR);
/* NmkcFracTabd: average time to abandon. */
KELN_API double KELN_CALL NmkcFracTabd(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* NmkcFracAgtsAbnd: agents needed for an abandon rate of at most TGAB %; code in ECDE. */
KELN_API double KELN_CALL NmkcFracAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE);
/* NmkcFracAgtsAbndLmts: not implemented: returns -999 and writes neither RCDE nor ECDE. */
KELN_API double KELN_CALL NmkcFracAgtsAbndLmts(double MNAF, double MXAF, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* RCDE, int32_t* ECDE);
/* NmkcFracAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API double KELN_CALL NmkcFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* ECDE);
/* NmkcFracAgtsSlvlLmts: not implemented: returns -999 and writes neither RCDE nor ECDE. */
KELN_API double KELN_CALL NmkcFracAgtsSlvlLmts(double MNAF, double MXAF, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE);
/* NmkcFracSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL NmkcFracSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR, int32_t* ECDE);
/* NmkcFracAbndRate: % calls abandoned; code in ECDE. */
KELN_API double KELN_CALL NmkcFracAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR, int32_t* ECDE);
/* NmkcFracPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL NmkcFracPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW, double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE);

/* ---- Nomek-C (abandoned calls), agents with shrinkage (UMPH) ---- */
/* NmkcShrkAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL NmkcShrkAgsl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, double UMPH);
/* NmkcShrkAgab: agents needed for an abandon rate of at most TGAB %, or minus the error code. */
KELN_API int32_t KELN_CALL NmkcShrkAgab(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, double UMPH);
/* NmkcShrkImed: % calls answered immediately. */
KELN_API double KELN_CALL NmkcShrkImed(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* NmkcShrkSlvl: % calls answered within target. */
KELN_API double KELN_CALL NmkcShrkSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH);
/* NmkcShrkLate: % calls answered later than target. */
KELN_API double KELN_CALL NmkcShrkLate(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH);
/* NmkcShrkQsze: average queue size. */
KELN_API double KELN_CALL NmkcShrkQsze(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* NmkcShrkAtme: average answer time, all calls. */
KELN_API double KELN_CALL NmkcShrkAtme(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* NmkcShrkDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL NmkcShrkDlay(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* NmkcShrkUtil: % agent utilisation. */
KELN_API double KELN_CALL NmkcShrkUtil(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* NmkcShrkAbnd: % calls abandoned. */
KELN_API double KELN_CALL NmkcShrkAbnd(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* NmkcShrkAwth: % calls abandoned within target. */
KELN_API double KELN_CALL NmkcShrkAwth(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH);
/* NmkcShrkTabd: average time to abandon. */
KELN_API double KELN_CALL NmkcShrkTabd(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* NmkcShrkAgtsAbnd: agents needed for an abandon rate of at most TGAB %; code in ECDE. */
KELN_API int32_t KELN_CALL NmkcShrkAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, double UMPH, int32_t* ECDE);
/* NmkcShrkAgtsAbndLmts: agents for an abandon rate within agent and utilisation limits; RCDE and ECDE. */
KELN_API int32_t KELN_CALL NmkcShrkAgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, double UMPH, int32_t* RCDE, int32_t* ECDE);
/* NmkcShrkAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API int32_t KELN_CALL NmkcShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, double UMPH, int32_t* ECDE);
/* NmkcShrkAgtsSlvlLmts: agents for a service level within agent and utilisation limits; RCDE and ECDE. */
KELN_API int32_t KELN_CALL NmkcShrkAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, double UMPH, int32_t* RCDE, int32_t* ECDE);
/* NmkcShrkSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL NmkcShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH, int32_t* ECDE);
/* NmkcShrkAbndRate: % calls abandoned; code in ECDE. */
KELN_API double KELN_CALL NmkcShrkAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH, int32_t* ECDE);
/* NmkcShrkPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL NmkcShrkPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW, double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE);

/* ---- limited queue size, whole agents ---- */
/* LqszAgls: agents needed for a loss rate of at most TGLS %, or minus the error code. */
KELN_API int32_t KELN_CALL LqszAgls(double CDUR, double CRTE, double ITVL, double TGLS, int32_t MXQZ);
/* LqszAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL LqszAgsl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t MXQZ);
/* LqszOfut: % offered agent utilisation. */
KELN_API double KELN_CALL LqszOfut(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ);
/* LqszUtil: % agent utilisation. */
KELN_API double KELN_CALL LqszUtil(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ);
/* LqszImed: % calls answered immediately. */
KELN_API double KELN_CALL LqszImed(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ);
/* LqszSlvl: % calls answered within target. */
KELN_API double KELN_CALL LqszSlvl(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ);
/* LqszLoss: % calls lost: they find the MXQZ waiting places full. */
KELN_API double KELN_CALL LqszLoss(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ);
/* LqszAtme: average answer time of the calls not lost. */
KELN_API double KELN_CALL LqszAtme(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ);
/* LqszDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL LqszDlay(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ);
/* LqszQsze: average queue size. */
KELN_API double KELN_CALL LqszQsze(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ);
/* LqszAgtsLoss: agents needed for a loss rate of at most TGLS %; code in ECDE. */
KELN_API int32_t KELN_CALL LqszAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t MXQZ, int32_t* ECDE);
/* LqszAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API int32_t KELN_CALL LqszAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t MXQZ, int32_t* ECDE);
/* LqszLossRate: % calls lost; code in ECDE. */
KELN_API double KELN_CALL LqszLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, int32_t MXQZ, int32_t* ECDE);
/* LqszSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL LqszSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ, int32_t* ECDE);
/* LqszPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL LqszPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, int32_t MXQZ, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE);

/* ---- limited queue size, fractional agents ---- */
/* LqszFracAgls: agents needed for a loss rate of at most TGLS %, or minus the error code. */
KELN_API double KELN_CALL LqszFracAgls(double CDUR, double CRTE, double ITVL, double TGLS, int32_t MXQZ);
/* LqszFracAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API double KELN_CALL LqszFracAgsl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t MXQZ);
/* LqszFracOfut: % offered agent utilisation. */
KELN_API double KELN_CALL LqszFracOfut(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ);
/* LqszFracUtil: % agent utilisation. */
KELN_API double KELN_CALL LqszFracUtil(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ);
/* LqszFracImed: % calls answered immediately. */
KELN_API double KELN_CALL LqszFracImed(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ);
/* LqszFracSlvl: % calls answered within target. */
KELN_API double KELN_CALL LqszFracSlvl(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ);
/* LqszFracLoss: % calls lost: they find the MXQZ waiting places full. */
KELN_API double KELN_CALL LqszFracLoss(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ);
/* LqszFracAtme: average answer time of the calls not lost. */
KELN_API double KELN_CALL LqszFracAtme(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ);
/* LqszFracDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL LqszFracDlay(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ);
/* LqszFracQsze: average queue size. */
KELN_API double KELN_CALL LqszFracQsze(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ);
/* LqszFracAgtsLoss: agents needed for a loss rate of at most TGLS %; code in ECDE. */
KELN_API double KELN_CALL LqszFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, int32_t MXQZ, int32_t* ECDE);
/* LqszFracAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API double KELN_CALL LqszFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, int32_t MXQZ, int32_t* ECDE);
/* LqszFracLossRate: % calls lost; code in ECDE. */
KELN_API double KELN_CALL LqszFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, int32_t MXQZ, int32_t* ECDE);
/* LqszFracSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL LqszFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ, int32_t* ECDE);
/* LqszFracPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL LqszFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, int32_t MXQZ, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE);

/* ---- limited queue size, agents with shrinkage (UMPH) ---- */
/* LqszShrkAgls: agents needed for a loss rate of at most TGLS %, or minus the error code. */
KELN_API int32_t KELN_CALL LqszShrkAgls(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, int32_t MXQZ);
/* LqszShrkAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL LqszShrkAgsl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, int32_t MXQZ);
/* LqszShrkOfut: % offered agent utilisation. */
KELN_API double KELN_CALL LqszShrkOfut(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ);
/* LqszShrkUtil: % agent utilisation. */
KELN_API double KELN_CALL LqszShrkUtil(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ);
/* LqszShrkImed: % calls answered immediately. */
KELN_API double KELN_CALL LqszShrkImed(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ);
/* LqszShrkSlvl: % calls answered within target. */
KELN_API double KELN_CALL LqszShrkSlvl(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ);
/* LqszShrkLoss: % calls lost: they find the MXQZ waiting places full. */
KELN_API double KELN_CALL LqszShrkLoss(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ);
/* LqszShrkAtme: average answer time of the calls not lost. */
KELN_API double KELN_CALL LqszShrkAtme(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ);
/* LqszShrkDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL LqszShrkDlay(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ);
/* LqszShrkQsze: average queue size. */
KELN_API double KELN_CALL LqszShrkQsze(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ);
/* LqszShrkAgtsLoss: agents needed for a loss rate of at most TGLS %; code in ECDE. */
KELN_API int32_t KELN_CALL LqszShrkAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, int32_t MXQZ, int32_t* ECDE);
/* LqszShrkAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API int32_t KELN_CALL LqszShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, int32_t MXQZ, int32_t* ECDE);
/* LqszShrkLossRate: % calls lost; code in ECDE. */
KELN_API double KELN_CALL LqszShrkLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, int32_t MXQZ, int32_t* ECDE);
/* LqszShrkSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL LqszShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ, int32_t* ECDE);
/* LqszShrkPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL LqszShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, int32_t MXQZ, double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE);

/* ---- limited wait time, whole agents ---- */
/* LwtmAgls: agents needed for a loss rate of at most TGLS %, or minus the error code. */
KELN_API int32_t KELN_CALL LwtmAgls(double CDUR, double CRTE, double ITVL, double TGLS, double MXWT);
/* LwtmAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL LwtmAgsl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double MXWT);
/* LwtmOfut: % offered agent utilisation. */
KELN_API double KELN_CALL LwtmOfut(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT);
/* LwtmUtil: % agent utilisation. */
KELN_API double KELN_CALL LwtmUtil(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT);
/* LwtmImed: % calls answered immediately. */
KELN_API double KELN_CALL LwtmImed(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT);
/* LwtmSlvl: % calls answered within target. */
KELN_API double KELN_CALL LwtmSlvl(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT);
/* LwtmLoss: % calls that overflow: not answered within MXWT. */
KELN_API double KELN_CALL LwtmLoss(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT);
/* LwtmAtme: average wait over all calls, each overflowing call counted with the whole of MXWT. */
KELN_API double KELN_CALL LwtmAtme(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT);
/* LwtmDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL LwtmDlay(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT);
/* LwtmQsze: average number of calls waiting, overflowing calls counted for the whole of MXWT. */
KELN_API double KELN_CALL LwtmQsze(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT);
/* LwtmAgtsLoss: agents needed for a loss rate of at most TGLS %; code in ECDE. */
KELN_API int32_t KELN_CALL LwtmAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double MXWT, int32_t* ECDE);
/* LwtmAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API int32_t KELN_CALL LwtmAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double MXWT, int32_t* ECDE);
/* LwtmLossRate: % calls that overflow: not answered within MXWT; code in ECDE. */
KELN_API double KELN_CALL LwtmLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double MXWT, int32_t* ECDE);
/* LwtmSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL LwtmSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT, int32_t* ECDE);
/* LwtmPerf: performance record (CBSY: % overflowing; ATME and QSZE count each overflowing call for MXWT); code in ECDE. */
KELN_API void KELN_CALL LwtmPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double MXWT, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE);

/* ---- limited wait time, fractional agents ---- */
/* LwtmFracAgls: agents needed for a loss rate of at most TGLS %, or minus the error code. */
KELN_API double KELN_CALL LwtmFracAgls(double CDUR, double CRTE, double ITVL, double TGLS, double MXWT);
/* LwtmFracAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API double KELN_CALL LwtmFracAgsl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double MXWT);
/* LwtmFracOfut: % offered agent utilisation. */
KELN_API double KELN_CALL LwtmFracOfut(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT);
/* LwtmFracUtil: % agent utilisation. */
KELN_API double KELN_CALL LwtmFracUtil(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT);
/* LwtmFracImed: % calls answered immediately. */
KELN_API double KELN_CALL LwtmFracImed(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT);
/* LwtmFracSlvl: % calls answered within target. */
KELN_API double KELN_CALL LwtmFracSlvl(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT);
/* LwtmFracLoss: % calls that overflow: not answered within MXWT. */
KELN_API double KELN_CALL LwtmFracLoss(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT);
/* LwtmFracAtme: average wait over all calls, each overflowing call counted with the whole of MXWT. */
KELN_API double KELN_CALL LwtmFracAtme(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT);
/* LwtmFracDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL LwtmFracDlay(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT);
/* LwtmFracQsze: average number of calls waiting, overflowing calls counted for the whole of MXWT. */
KELN_API double KELN_CALL LwtmFracQsze(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT);
/* LwtmFracAgtsLoss: agents needed for a loss rate of at most TGLS %; code in ECDE. */
KELN_API double KELN_CALL LwtmFracAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double MXWT, int32_t* ECDE);
/* LwtmFracAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API double KELN_CALL LwtmFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double MXWT, int32_t* ECDE);
/* LwtmFracLossRate: % calls that overflow: not answered within MXWT; code in ECDE. */
KELN_API double KELN_CALL LwtmFracLossRate(double CDUR, double CRTE, double ITVL, double AGFR, double MXWT, int32_t* ECDE);
/* LwtmFracSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL LwtmFracSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT, int32_t* ECDE);
/* LwtmFracPerf: performance record (CBSY: % overflowing; ATME and QSZE count each overflowing call for MXWT); code in ECDE. */
KELN_API void KELN_CALL LwtmFracPerf(double CDUR, double CRTE, double ITVL, double TGTM, double AGFR, double MXWT, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE);

/* ---- limited wait time, agents with shrinkage (UMPH) ---- */
/* LwtmShrkAgls: agents needed for a loss rate of at most TGLS %, or minus the error code. */
KELN_API int32_t KELN_CALL LwtmShrkAgls(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, double MXWT);
/* LwtmShrkAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL LwtmShrkAgsl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, double MXWT);
/* LwtmShrkOfut: % offered agent utilisation. */
KELN_API double KELN_CALL LwtmShrkOfut(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT);
/* LwtmShrkUtil: % agent utilisation. */
KELN_API double KELN_CALL LwtmShrkUtil(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT);
/* LwtmShrkImed: % calls answered immediately. */
KELN_API double KELN_CALL LwtmShrkImed(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT);
/* LwtmShrkSlvl: % calls answered within target. */
KELN_API double KELN_CALL LwtmShrkSlvl(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT);
/* LwtmShrkLoss: % calls that overflow: not answered within MXWT. */
KELN_API double KELN_CALL LwtmShrkLoss(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT);
/* LwtmShrkAtme: average wait over all calls, each overflowing call counted with the whole of MXWT. */
KELN_API double KELN_CALL LwtmShrkAtme(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT);
/* LwtmShrkDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL LwtmShrkDlay(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT);
/* LwtmShrkQsze: average number of calls waiting, overflowing calls counted for the whole of MXWT. */
KELN_API double KELN_CALL LwtmShrkQsze(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT);
/* LwtmShrkAgtsLoss: agents needed for a loss rate of at most TGLS %; code in ECDE. */
KELN_API int32_t KELN_CALL LwtmShrkAgtsLoss(double CDUR, double CRTE, double ITVL, double TGLS, double UMPH, double MXWT, int32_t* ECDE);
/* LwtmShrkAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API int32_t KELN_CALL LwtmShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TGPC, double TGTM, double UMPH, double MXWT, int32_t* ECDE);
/* LwtmShrkLossRate: % calls that overflow: not answered within MXWT; code in ECDE. */
KELN_API double KELN_CALL LwtmShrkLossRate(double CDUR, double CRTE, double ITVL, int32_t AGTS, double UMPH, double MXWT, int32_t* ECDE);
/* LwtmShrkSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL LwtmShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT, int32_t* ECDE);
/* LwtmShrkPerf: performance record (CBSY: % overflowing; ATME and QSZE count each overflowing call for MXWT); code in ECDE. */
KELN_API void KELN_CALL LwtmShrkPerf(double CDUR, double CRTE, double ITVL, double TGTM, int32_t AGTS, double UMPH, double MXWT, double* ELGS, double* COFU, double* CUTL, double* CADH, double* CIMD, double* CSLV, double* CLTE, double* CBSY, double* ATME, double* DLAY, double* QSZE, int32_t* ECDE);

/* ---- Erlang A (abandoned calls, exact), whole agents ---- */
/* ErlaAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL ErlaAgsl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM);
/* ErlaAgab: agents needed for an abandon rate of at most TGAB %, or minus the error code. */
KELN_API int32_t KELN_CALL ErlaAgab(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB);
/* ErlaImed: % calls answered immediately. */
KELN_API double KELN_CALL ErlaImed(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* ErlaSlvl: % calls answered within target. */
KELN_API double KELN_CALL ErlaSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS);
/* ErlaLate: % calls answered later than target. */
KELN_API double KELN_CALL ErlaLate(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS);
/* ErlaQsze: average queue size. */
KELN_API double KELN_CALL ErlaQsze(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* ErlaAtme: average answer time of the answered calls (Wait: every caller's, abandoned too). */
KELN_API double KELN_CALL ErlaAtme(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* ErlaWait: average wait, every caller (answered or abandoned). */
KELN_API double KELN_CALL ErlaWait(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* ErlaDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL ErlaDlay(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* ErlaUtil: % agent utilisation. */
KELN_API double KELN_CALL ErlaUtil(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* ErlaAbnd: % calls abandoned. */
KELN_API double KELN_CALL ErlaAbnd(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* ErlaAwth: % calls abandoned within target. */
KELN_API double KELN_CALL ErlaAwth(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS);
/* ErlaTabd: average time to abandon. */
KELN_API double KELN_CALL ErlaTabd(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS);
/* ErlaAgtsAbnd: agents needed for an abandon rate of at most TGAB %; code in ECDE. */
KELN_API int32_t KELN_CALL ErlaAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE);
/* ErlaAgtsAbndLmts: agents for an abandon rate within agent and utilisation limits; RCDE and ECDE. */
KELN_API int32_t KELN_CALL ErlaAgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* RCDE, int32_t* ECDE);
/* ErlaAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API int32_t KELN_CALL ErlaAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* ECDE);
/* ErlaAgtsSlvlLmts: agents for a service level within agent and utilisation limits; RCDE and ECDE. */
KELN_API int32_t KELN_CALL ErlaAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE);
/* ErlaSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL ErlaSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, int32_t* ECDE);
/* ErlaAbndRate: % calls abandoned; code in ECDE. */
KELN_API double KELN_CALL ErlaAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, int32_t* ECDE);
/* ErlaPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL ErlaPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW, double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE);

/* ---- Erlang A (abandoned calls, exact), fractional agents ---- */
/* ErlaFracAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API double KELN_CALL ErlaFracAgsl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM);
/* ErlaFracAgab: agents needed for an abandon rate of at most TGAB %, or minus the error code. */
KELN_API double KELN_CALL ErlaFracAgab(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB);
/* ErlaFracImed: % calls answered immediately. */
KELN_API double KELN_CALL ErlaFracImed(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* ErlaFracSlvl: % calls answered within target. */
KELN_API double KELN_CALL ErlaFracSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR);
/* ErlaFracLate: % calls answered later than target. */
KELN_API double KELN_CALL ErlaFracLate(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR);
/* ErlaFracQsze: average queue size. */
KELN_API double KELN_CALL ErlaFracQsze(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* ErlaFracAtme: average answer time of the answered calls (Wait: every caller's, abandoned too). */
KELN_API double KELN_CALL ErlaFracAtme(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* ErlaFracWait: average wait, every caller (answered or abandoned). */
KELN_API double KELN_CALL ErlaFracWait(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* ErlaFracDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL ErlaFracDlay(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* ErlaFracUtil: % agent utilisation. */
KELN_API double KELN_CALL ErlaFracUtil(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* ErlaFracAbnd: % calls abandoned. */
KELN_API double KELN_CALL ErlaFracAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* ErlaFracAwth: % calls abandoned within target. */
KELN_API double KELN_CALL ErlaFracAwth(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR);
/* ErlaFracTabd: average time to abandon. */
KELN_API double KELN_CALL ErlaFracTabd(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR);
/* ErlaFracAgtsAbnd: agents needed for an abandon rate of at most TGAB %; code in ECDE. */
KELN_API double KELN_CALL ErlaFracAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* ECDE);
/* ErlaFracAgtsAbndLmts: agents for an abandon rate within agent and utilisation limits; RCDE and ECDE. */
KELN_API double KELN_CALL ErlaFracAgtsAbndLmts(double MNAF, double MXAF, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, int32_t* RCDE, int32_t* ECDE);
/* ErlaFracAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API double KELN_CALL ErlaFracAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* ECDE);
/* ErlaFracAgtsSlvlLmts: agents for a service level within agent and utilisation limits; RCDE and ECDE. */
KELN_API double KELN_CALL ErlaFracAgtsSlvlLmts(double MNAF, double MXAF, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, int32_t* RCDE, int32_t* ECDE);
/* ErlaFracSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL ErlaFracSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR, int32_t* ECDE);
/* ErlaFracAbndRate: % calls abandoned; code in ECDE. */
KELN_API double KELN_CALL ErlaFracAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, double AGFR, int32_t* ECDE);
/* ErlaFracPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL ErlaFracPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, double AGFR, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW, double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE);

/* ---- Erlang A (abandoned calls, exact), agents with shrinkage (UMPH) ---- */
/* ErlaShrkAgsl: agents needed for TGPC % of calls answered within target, or minus the error code. */
KELN_API int32_t KELN_CALL ErlaShrkAgsl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, double UMPH);
/* ErlaShrkAgab: agents needed for an abandon rate of at most TGAB %, or minus the error code. */
KELN_API int32_t KELN_CALL ErlaShrkAgab(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, double UMPH);
/* ErlaShrkImed: % calls answered immediately. */
KELN_API double KELN_CALL ErlaShrkImed(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* ErlaShrkSlvl: % calls answered within target. */
KELN_API double KELN_CALL ErlaShrkSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH);
/* ErlaShrkLate: % calls answered later than target. */
KELN_API double KELN_CALL ErlaShrkLate(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH);
/* ErlaShrkQsze: average queue size. */
KELN_API double KELN_CALL ErlaShrkQsze(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* ErlaShrkAtme: average answer time of the answered calls (Wait: every caller's, abandoned too). */
KELN_API double KELN_CALL ErlaShrkAtme(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* ErlaShrkWait: average wait, every caller (answered or abandoned). */
KELN_API double KELN_CALL ErlaShrkWait(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* ErlaShrkDlay: average delay of the calls that wait. */
KELN_API double KELN_CALL ErlaShrkDlay(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* ErlaShrkUtil: % agent utilisation. */
KELN_API double KELN_CALL ErlaShrkUtil(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* ErlaShrkAbnd: % calls abandoned. */
KELN_API double KELN_CALL ErlaShrkAbnd(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* ErlaShrkAwth: % calls abandoned within target. */
KELN_API double KELN_CALL ErlaShrkAwth(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH);
/* ErlaShrkTabd: average time to abandon. */
KELN_API double KELN_CALL ErlaShrkTabd(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH);
/* ErlaShrkAgtsAbnd: agents needed for an abandon rate of at most TGAB %; code in ECDE. */
KELN_API int32_t KELN_CALL ErlaShrkAgtsAbnd(double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, double UMPH, int32_t* ECDE);
/* ErlaShrkAgtsAbndLmts: agents for an abandon rate within agent and utilisation limits; RCDE and ECDE. */
KELN_API int32_t KELN_CALL ErlaShrkAgtsAbndLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TLCE, double TGAB, double UMPH, int32_t* RCDE, int32_t* ECDE);
/* ErlaShrkAgtsSlvl: agents needed for TGPC % of calls answered within target; code in ECDE. */
KELN_API int32_t KELN_CALL ErlaShrkAgtsSlvl(double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, double UMPH, int32_t* ECDE);
/* ErlaShrkAgtsSlvlLmts: agents for a service level within agent and utilisation limits; RCDE and ECDE. */
KELN_API int32_t KELN_CALL ErlaShrkAgtsSlvlLmts(int32_t MNAG, int32_t MXAG, double MNAU, double MXAU, double CDUR, double CRTE, double ITVL, double TLCE, double TGPC, double TGTM, double UMPH, int32_t* RCDE, int32_t* ECDE);
/* ErlaShrkSvcLevel: % calls answered within target; code in ECDE. */
KELN_API double KELN_CALL ErlaShrkSvcLevel(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH, int32_t* ECDE);
/* ErlaShrkAbndRate: % calls abandoned; code in ECDE. */
KELN_API double KELN_CALL ErlaShrkAbndRate(double CDUR, double CRTE, double ITVL, double TLCE, int32_t AGTS, double UMPH, int32_t* ECDE);
/* ErlaShrkPerf: performance record; code in ECDE. */
KELN_API void KELN_CALL ErlaShrkPerf(double CDUR, double CRTE, double ITVL, double TLCE, double TGTM, int32_t AGTS, double UMPH, double* ELGS, double* COFU, double* CUTL, double* CIMD, double* CSLV, double* CLTE, double* CABN, double* CABW, double* ATME, double* DLAY, double* TABD, double* QSZE, int32_t* ECDE);
/* END GENERATED */

#ifdef __cplusplus
}
#endif

#endif /* KELN01_H */
