// The staffing plan of `keln plan` for the package: keln.plan hands the forecast's columns to the very code
// the keln tool plans with (keln_plan), so both give the same numbers, and the loop over the intervals runs
// without the GIL like every other loop of the module.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "plan.h"
#include "released.h"

namespace py = pybind11;

namespace keln::python {

namespace {

using cli::PlanFailure;
using cli::PlanRow;
using cli::PlanTargets;
using Column = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Binds the forecast planner into the Python module. `Plan` checks two equal-length columns and
// builds the targets, then copies the columns into `PlanRow`s. It hands the rows to `RunReleased`,
// where `cli::PlanInterval` fills each row and the failures are counted, and `Filled` turns the
// filled rows into NumPy columns. `Day` rebuilds rows from columns an earlier plan returned and
// summarises them with `cli::Summarise`. `BindPlan` registers both functions, a check with
// `cli::PlanModelBuilt`, and the CLI's column names as `_plan_columns`.
PlanTargets Targets(double interval, std::optional<std::pair<double, double>> sl, std::optional<double> asa,
                    std::optional<double> occupancy, std::optional<double> shrinkage, std::optional<double> patience,
                    bool exact) {
    PlanTargets t;
    t.interval = interval;
    if (sl) t.sl = cli::ServiceTarget{sl->first, sl->second};
    // The comma operator makes this one statement of five assignments; absent options stay empty
    // in `t`.
    t.asa = asa, t.occupancy = occupancy, t.shrinkage = shrinkage, t.patience = patience, t.exact = exact;
    return t;
}

// Copies one member of every row into a new 1-D array through a pointer to member; three rows with
// `agents` 4, 5 and 6 give [4, 5, 6].
template <class T>
py::array_t<T> Filled(std::span<const PlanRow> rows, T PlanRow::*field) {
    py::array_t<T> a(static_cast<py::ssize_t>(rows.size()));
    T* out = a.mutable_data();
    for (const PlanRow& r : rows) *out++ = r.*field;
    return a;
}

// The plan of every interval: a dict of columns, and the failures (row, code, what was asked), the first
// `report` of them in row order, with their number.
py::tuple Plan(Column calls, Column aht, double interval, std::optional<std::pair<double, double>> sl,
               std::optional<double> asa, std::optional<double> occupancy, std::optional<double> shrinkage,
               std::optional<double> patience, bool exact, std::size_t report) {
    // `forcecast` has already turned integer input into doubles, so only the shape is checked
    // here; 96 calls against 95 aht values throws.
    if (calls.ndim() != 1 || aht.ndim() != 1 || calls.shape(0) != aht.shape(0))
        throw py::value_error("calls and aht must be columns of one length");
    const PlanTargets t = Targets(interval, sl, asa, occupancy, shrinkage, patience, exact);
    // With neither a service-level nor an ASA target there is nothing to staff for.
    if (!t.sl && !t.asa) throw py::value_error("no target: give sl, asa or both");
    std::vector<PlanRow> rows(static_cast<std::size_t>(calls.shape(0)));
    const double *c = calls.data(), *a = aht.data();
    // The inputs are copied while the GIL is held, so the released loop reads only the C++ vector.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].calls = c[i], rows[i].aht = a[i];

    std::vector<std::pair<std::size_t, PlanFailure>> failures;
    std::size_t failed = 0;
    // `RunReleased` calls the lambda with half-open row ranges [begin, end).
    RunReleased(static_cast<std::ptrdiff_t>(rows.size()), [&](std::ptrdiff_t begin, std::ptrdiff_t end) {
        for (auto i = static_cast<std::size_t>(begin); i < static_cast<std::size_t>(end); ++i) {
            PlanFailure f = cli::PlanInterval(t, rows[i]);
            if (f.step == PlanFailure::kNone) continue;
            // `failed` counts every failure, but only the first `report` are kept; with `report` 0
            // the list stays empty while the count still grows.
            if (++failed <= report) failures.emplace_back(i, f);
        }
    });

    // The output columns are built after `RunReleased` returns, from the rows `PlanInterval`
    // filled.
    py::dict columns;
    columns["agents"] = Filled(rows, &PlanRow::agents);
    columns["scheduled"] = Filled(rows, &PlanRow::scheduled);
    columns["service_level"] = Filled(rows, &PlanRow::sl);
    columns["asa"] = Filled(rows, &PlanRow::asa);
    columns["occupancy"] = Filled(rows, &PlanRow::occupancy);
    columns["abandoned"] = Filled(rows, &PlanRow::abandoned);
    py::list reported;
    // Each reported failure becomes (row index, code, text), and `FailureText` also takes the
    // targets.
    for (const auto& [row, f] : failures) reported.append(py::make_tuple(row, f.code, cli::FailureText(f, t)));
    return py::make_tuple(columns, reported, failed);
}

// The day of a plan made without failure, in the names of `keln plan --json`; the peak as a row number.
py::dict Day(Column calls, py::array_t<int32_t, py::array::c_style | py::array::forcecast> agents,
             py::array_t<int32_t, py::array::c_style | py::array::forcecast> scheduled, Column sl, Column asa,
             Column abandoned, double interval) {
    const py::ssize_t n = calls.shape(0);
    // Only the lengths are compared with that of `calls`; a mismatch in any of the five columns
    // throws.
    for (py::ssize_t m : {agents.shape(0), scheduled.shape(0), sl.shape(0), asa.shape(0), abandoned.shape(0)})
        if (m != n) throw py::value_error("the plan's columns must be of one length");
    std::vector<PlanRow> rows(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PlanRow& r = rows[i];
        r.calls = calls.data()[i], r.agents = agents.data()[i], r.scheduled = scheduled.data()[i];
        r.sl = sl.data()[i], r.asa = asa.data()[i], r.abandoned = abandoned.data()[i];
    }
    // Only the interval is set; every other target keeps its default for the summary.
    PlanTargets t;
    t.interval = interval;
    const cli::PlanDay d = cli::Summarise(rows, t);
    py::dict day;
    day["calls"] = d.calls;
    day["agent_hours_required"] = d.hours_required;
    day["agent_hours_scheduled"] = d.hours_scheduled;
    day["service_level"] = d.sl;
    day["asa"] = d.asa;
    day["abandoned"] = d.abandoned;
    day["peak"] = d.peak;
    return day;
}

py::tuple Names(std::span<const std::string_view> names) {
    py::tuple t(names.size());
    // The string is built from pointer and size, so a `string_view` without a terminating null
    // still converts correctly.
    for (std::size_t i = 0; i < names.size(); ++i) t[i] = py::str(names[i].data(), names[i].size());
    return t;
}

}  // namespace

void BindPlan(py::module_& m) {
    m.def("_plan", &Plan, py::arg("calls"), py::arg("aht"), py::arg("interval"), py::arg("sl"), py::arg("asa"),
          py::arg("occupancy"), py::arg("shrinkage"), py::arg("patience"), py::arg("exact"), py::arg("report"));
    m.def("_day", &Day);
    m.def("_plan_model_built", [](bool patience, bool exact) {
        PlanTargets t;
        // Only the patience and exact fields are set before `PlanModelBuilt` is asked.
        if (patience) t.patience = 1;
        t.exact = exact;
        return cli::PlanModelBuilt(t);
    });
    // Publishes the accepted column names of calls, aht and label as tuples under one dict.
    py::dict columns;
    columns["calls"] = Names(cli::kCallColumns);
    columns["aht"] = Names(cli::kAhtColumns);
    columns["label"] = Names(cli::kLabelColumns);
    m.attr("_plan_columns") = columns;
}

}  // namespace keln::python
