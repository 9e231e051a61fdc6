/* keln01_table.h -- helpers for expanding keln01_exports.def in C++20 code.
**
** A row of the table ends in its argument list, e.g. D(CDUR), D(CRTE), I(AGTS), OI(ECDE). KELN_MAP applies a
** macro to every argument, KELN_LIST does the same with commas between the results, and KELN_ARG dispatches on
** the argument's kind: KELN_ARG(PARAM_, D(CDUR)) expands KELN_PARAM_D(CDUR). Users define the per-kind macros
** they need. __VA_OPT__ makes this C++20 (or C23); the C header itself does not depend on it.
**
** Which models this build of the library provides is stated here too, once, for every user of the table:
** KELN_BUILT_<model> is 1 or 0, and KELN_IF_BUILT(model, x) expands to x for a provided model and to nothing
** otherwise. Rows of models not built yet stay in the table (the catalogue lists them) but
** are not exported.
*/
#ifndef KELN01_TABLE_H
#define KELN01_TABLE_H

#define KELN_CAT(a, b) KELN_CAT_(a, b)
#define KELN_CAT_(a, b) a##b
#define KELN_STR(a) KELN_STR_(a)
#define KELN_STR_(a) #a

/* Enough rescans for 64 arguments; the longest row has 19. */
#define KELN_PARENS_ ()
#define KELN_EXPAND_(...) KELN_EXPAND3_(KELN_EXPAND3_(KELN_EXPAND3_(KELN_EXPAND3_(__VA_ARGS__))))
#define KELN_EXPAND3_(...) KELN_EXPAND2_(KELN_EXPAND2_(KELN_EXPAND2_(KELN_EXPAND2_(__VA_ARGS__))))
#define KELN_EXPAND2_(...) KELN_EXPAND1_(KELN_EXPAND1_(KELN_EXPAND1_(KELN_EXPAND1_(__VA_ARGS__))))
#define KELN_EXPAND1_(...) __VA_ARGS__

/* KELN_MAP(m, a, b, c) -> m(a) m(b) m(c) */
#define KELN_MAP(m, ...) __VA_OPT__(KELN_EXPAND_(KELN_MAP_H_(m, __VA_ARGS__)))
#define KELN_MAP_H_(m, a, ...) m(a) __VA_OPT__(KELN_MAP_A_ KELN_PARENS_(m, __VA_ARGS__))
#define KELN_MAP_A_() KELN_MAP_H_

/* KELN_LIST(m, a, b, c) -> m(a), m(b), m(c) */
#define KELN_LIST(m, ...) __VA_OPT__(KELN_EXPAND_(KELN_LIST_H_(m, __VA_ARGS__)))
#define KELN_LIST_H_(m, a, ...) m(a) __VA_OPT__(, KELN_LIST_A_ KELN_PARENS_(m, __VA_ARGS__))
#define KELN_LIST_A_() KELN_LIST_H_

/* KELN_ARG(PREFIX_, D(CDUR)) -> KELN_PREFIX_D(CDUR) */
#define KELN_ARG(prefix, arg) KELN_CAT(KELN_, KELN_CAT(prefix, arg))

/* Common per-argument expansions. */
#define KELN_NAME_D(n) n
#define KELN_NAME_I(n) n
#define KELN_NAME_OD(n) n
#define KELN_NAME_OI(n) n
#define KELN_NAME(arg) KELN_ARG(NAME_, arg)

#define KELN_PARAM_D(n) double n
#define KELN_PARAM_I(n) int32_t n
#define KELN_PARAM_OD(n) double* n
#define KELN_PARAM_OI(n) int32_t* n
#define KELN_PARAM(arg) KELN_ARG(PARAM_, arg)

#define KELN_RESULT_D double
#define KELN_RESULT_I int32_t
#define KELN_RESULT_V void
#define KELN_RESULT(r) KELN_CAT(KELN_RESULT_, r)

/* The variant infix of export and routine names. */
#define KELN_INFIX_Whole
#define KELN_INFIX_Frac Frac
#define KELN_INFIX_Shrk Shrk

/* Models provided by this build: the one switch a new model turns on. */
#define KELN_BUILT_Elgc 1
#define KELN_BUILT_Elgb 1
#define KELN_BUILT_Ebex 1
#define KELN_BUILT_Nmkc 1
#define KELN_BUILT_Lqsz 1
#define KELN_BUILT_Lwtm 1
#define KELN_BUILT_Erla 1

#define KELN_IF_1_(...) __VA_ARGS__
#define KELN_IF_0_(...)
#define KELN_IF_BUILT(model, ...) KELN_CAT(KELN_IF_, KELN_CAT(KELN_CAT(KELN_BUILT_, model), _))(__VA_ARGS__)

#ifdef __cplusplus
/* The number of KELN_EXPORT rows, which is also the number of catalogue entries. */
inline constexpr int keln_export_rows = 0
#define KELN_EXPORT(...) +1
#include "keln01_exports.def"
    ;
#endif

#endif /* KELN01_TABLE_H */
