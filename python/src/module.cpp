// keln._keln: every export of keln01 as a Python function, expanded from the export table.
//
// A function takes its table row's inputs, by position or by name, each a number or anything NumPy reads as
// an array of numbers. The arguments broadcast together as in NumPy, and one loop calls the export once per
// element through the dispatcher that the calculator and the robustness sweep use (so an argument lands
// where the C declaration has it), without the GIL. The outputs by reference come back as the result: the
// value, a record of the performance outputs, and the codes, which become exceptions or stand beside the
// values as the caller asks (`errors`). The catalogue's words for each function, its result's name and its
// test values are generated at build time (keln_pydocs.inc, by keln_pygen), as is the type stub.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/dispatch.h"
#include "keln01.h"
#include "keln01_table.h"
#include "released.h"

namespace py = pybind11;

namespace keln::python {

void BindPlan(py::module_& m);  // plan.cpp

namespace {

using wiz::ExportKind;

// ---- The export table and what keln_pygen wrote for each row ----

enum class ArgKind { D, I, OD, OI };

struct ArgInfo {
    const char* name;
    ArgKind kind;
};

struct TableRow {
    const char* name;
    const char* model;
    const char* variant;
    char result;  // 'D' double, 'I' 32-bit integer, 'V' none
    std::vector<ArgInfo> args;
};

#define KELN_PYARG_D(n) ArgInfo{#n, ArgKind::D}
#define KELN_PYARG_I(n) ArgInfo{#n, ArgKind::I}
#define KELN_PYARG_OD(n) ArgInfo{#n, ArgKind::OD}
#define KELN_PYARG_OI(n) ArgInfo{#n, ArgKind::OI}
#define KELN_PYARG(a) KELN_ARG(PYARG_, a)

// Row k is the dispatcher's entry k + 1.
const std::vector<TableRow> kTable = {
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    {#name, #model, #variant, KELN_STR(result)[0], {KELN_LIST(KELN_PYARG, __VA_ARGS__)}},
#include "keln01_exports.def"
};

struct GeneratedDoc {
    const char* result;  // the catalogue's result code: AGSL, CSLV, PERF
    const char* text;
    std::vector<double> test_values;  // of the inputs, in order
};

const std::map<std::string_view, GeneratedDoc> kDocs = {
#define KELN_PYERROR(code, cls, base)
#define KELN_PYDOC(name, result, doc, ...) {#name, GeneratedDoc{result, doc, {__VA_ARGS__}}},
#include "keln_pydocs.inc"
#undef KELN_PYERROR
#undef KELN_PYDOC
};

struct ErrorClass {
    int32_t code;
    const char* name;
    const char* base;  // a built-in exception it also is, or ""
};

const ErrorClass kErrorClasses[] = {
#define KELN_PYERROR(code, cls, base) {KELN_##code, #cls, base},
#define KELN_PYDOC(...)
#include "keln_pydocs.inc"
#undef KELN_PYERROR
#undef KELN_PYDOC
};

// The codes, and the words for them that the calculator and the keln tool show.
const int32_t kCodes[] = {
#define KELN_ERROR_CODE(name, value, text, meaning) value,
#include "keln01_codes.def"
    wiz::kStatusNotComputed,
};

constexpr int32_t kNotComputed = wiz::kStatusNotComputed;

const char* CodeText(int32_t code) { return wiz::StatusText(code); }
const char* CodeMeaning(int32_t code) { return wiz::StatusMeaning(code); }

// ---- What the module keeps: built once at import, never freed (the interpreter may outlive any static
// destructor order). ----

struct Binding {
    int32_t entry = 0;
    const TableRow* row = nullptr;
    ExportKind kind = ExportKind::STUB;
    std::vector<int> inputs;   // argument positions (from 0) of the inputs
    std::vector<int> fields;   // argument positions of the record's outputs
    int ecde = -1, rcde = -1;  // argument positions of the codes
    const GeneratedDoc* doc = nullptr;
    py::object record_type;   // a namedtuple, or None
    py::object record_dtype;  // its NumPy dtype, or None
    py::ssize_t record_size = 0;
    std::vector<py::ssize_t> field_offsets;
};

struct State {
    std::vector<Binding> bindings;
    py::object base_error;
    std::map<int32_t, py::object> error_classes;
    py::object numpy;
};

State* state = nullptr;

// ---- Inputs ----

// An input after conversion, with what a loop over the broadcast shape needs.
struct Operand {
    const char* name = "";
    bool integer = false;      // the export takes a 32-bit integer here
    bool from_double = false;  // an integer input held as float64, checked element by element
    py::object array;          // the converted array, or None for a Python scalar
    const char* data = nullptr;
    std::vector<py::ssize_t> shape, strides;
    double scalar_d = 0;
    int32_t scalar_i = 0;
};

[[noreturn]] void NotANumber(const TableRow& row, const Operand& op, py::handle given) {
    throw py::type_error(std::string(row.name) + "() argument " + op.name +
                         " must be a number or an array of numbers, not " +
                         std::string(py::str(py::type::handle_of(given).attr("__name__"))));
}

// Reads `given` as the operand's kind. Python floats and ints skip NumPy: a scalar call costs no array.
void Convert(const TableRow& row, Operand& op, py::handle given) {
    if (PyFloat_Check(given.ptr())) {
        op.scalar_d = PyFloat_AS_DOUBLE(given.ptr());
        op.from_double = op.integer;
        op.data = reinterpret_cast<const char*>(&op.scalar_d);
        return;
    }
    if (PyLong_Check(given.ptr()) && !PyBool_Check(given.ptr())) {
        int overflow = 0;
        long long v = PyLong_AsLongLongAndOverflow(given.ptr(), &overflow);
        if (v == -1 && PyErr_Occurred()) throw py::error_already_set();
        if (op.integer && !overflow && v >= INT32_MIN && v <= INT32_MAX) {
            op.scalar_i = static_cast<int32_t>(v);
            op.data = reinterpret_cast<const char*>(&op.scalar_i);
            return;
        }
        if (!overflow) {
            op.scalar_d = static_cast<double>(v);
        } else {
            op.scalar_d = PyLong_AsDouble(given.ptr());  // beyond 2^63: the nearest double,
            if (op.scalar_d == -1.0 && PyErr_Occurred()) {
                PyErr_Clear();
                op.scalar_d = overflow * HUGE_VAL;  // or infinite beyond the doubles, which the library refuses
            }
        }
        op.from_double = op.integer;  // a count beyond 32 bits, refused like a NaN
        op.data = reinterpret_cast<const char*>(&op.scalar_d);
        return;
    }
    py::object array;
    try {
        array = state->numpy.attr("asarray")(given);
    } catch (py::error_already_set&) {
        NotANumber(row, op, given);  // a ragged list, an object NumPy cannot read
    }
    const char kind = py::str(array.attr("dtype").attr("kind")).cast<std::string>()[0];
    if (kind != 'i' && kind != 'u' && kind != 'f') NotANumber(row, op, given);
    const int itemsize = array.attr("dtype").attr("itemsize").cast<int>();
    // Integers that always fit 32 bits are taken as they are; wider ones and floats go through float64
    // (exact up to 2^53, and beyond that out of the 32-bit range anyway) and are checked per element.
    const bool fits = (kind == 'i' && itemsize <= 4) || (kind == 'u' && itemsize <= 2);
    op.from_double = op.integer && !fits;
    const char* dtype = op.integer && fits ? "int32" : "float64";
    op.array = array.attr("astype")(dtype, py::arg("copy") = false);
    auto a = py::reinterpret_borrow<py::array>(op.array);
    op.data = static_cast<const char*>(a.data());
    op.shape.assign(a.shape(), a.shape() + a.ndim());
    op.strides.assign(a.strides(), a.strides() + a.ndim());
}

// Whether an integer input held as a double is a whole number that a 32-bit integer holds (NaN is not).
bool WholeInt32(double v) { return v == std::trunc(v) && v >= INT32_MIN && v <= INT32_MAX; }

// ---- One element, through the dispatcher ----

constexpr int kMaxArgs = 32;

struct Cursor {
    std::vector<py::ssize_t> shape;                     // the broadcast shape
    std::vector<std::array<py::ssize_t, kMaxArgs>> strides;  // per dimension, per argument position
    std::vector<py::ssize_t> index;
    std::array<const char*, kMaxArgs> at{};             // the current element of each input
    std::vector<int> inputs;

    void Next() {
        for (std::size_t d = shape.size(); d-- > 0;) {
            for (int k : inputs) at[k] += strides[d][k];
            if (++index[d] < shape[d]) return;
            for (int k : inputs) at[k] -= strides[d][k] * shape[d];
            index[d] = 0;
        }
    }
};

class ElementFrame final : public wiz::CallFrame {
public:
    explicit ElementFrame(const Cursor& c, const std::array<bool, kMaxArgs>& from_double)
        : c_(c), from_double_(from_double) {}
    double InDouble(int32_t arg, const char*) override { return Load<double>(arg - 1); }
    int32_t InLong(int32_t arg, const char*) override {
        if (!from_double_[arg - 1]) return Load<int32_t>(arg - 1);
        const double v = Load<double>(arg - 1);
        return WholeInt32(v) ? static_cast<int32_t>(v) : 0;  // only a placeholder is called with one that is not
    }
    double* OutDouble(int32_t arg, const char*) override { return &(od[arg - 1] = 0); }
    int32_t* OutLong(int32_t arg, const char*) override { return &(oi[arg - 1] = 0); }
    void Result(double v) override { rd = v; }
    void Result(int32_t v) override { ri = v; }

    std::array<double, kMaxArgs> od{};
    std::array<int32_t, kMaxArgs> oi{};
    double rd = 0;
    int32_t ri = 0;

private:
    template <class T>
    T Load(int k) const {
        T v;
        std::memcpy(&v, c_.at[k], sizeof v);
        return v;
    }
    const Cursor& c_;
    const std::array<bool, kMaxArgs>& from_double_;
};

// Where the results of element i go.
struct Out {
    char* result = nullptr;  // double or int32 per the row, element i at i
    int32_t* codes = nullptr;
    int32_t* limits = nullptr;  // RCDE, when the row has it
    char* record = nullptr;     // element i at i * record_size
    py::ssize_t record_size = 0;
    bool normalise = false;  // a failed call's values as NaN (or -1 for an integer)
};

void Evaluate(const Binding& b, Cursor& c, const std::array<bool, kMaxArgs>& from_double, py::ssize_t begin,
              py::ssize_t end, const Out& o) {
    ElementFrame f(c, from_double);
    const TableRow& row = *b.row;
    for (py::ssize_t i = begin; i < end; ++i, c.Next()) {
        bool valid = true;
        for (int k : b.inputs)
            if (from_double[k]) {
                double v;
                std::memcpy(&v, c.at[k], sizeof v);
                valid = valid && WholeInt32(v);
            }
        int32_t code = 0;
        f.rd = 0, f.ri = 0;
        if (!valid && b.kind != ExportKind::STUB) {
            // Never called: the values a call with invalid input gives, so that errors="code" stays true
            // to the library's conventions.
            code = KELN_INVALID_INPUT;
            for (int k : b.fields) f.od[k] = 0, f.oi[k] = 0;
            if (b.rcde >= 0) f.oi[b.rcde] = 0;
            if (b.kind != ExportKind::ROUTINE) f.rd = -code, f.ri = -code;
        } else {
            wiz::CallExport(b.entry, f);
            switch (b.kind) {
                case ExportKind::STUB: code = kNotComputed; break;
                case ExportKind::ROUTINE: code = b.ecde >= 0 ? f.oi[b.ecde] : 0; break;
                case ExportKind::MEASURE:
                case ExportKind::SHORT:
                    if (row.result == 'D' && f.rd < 0) code = static_cast<int32_t>(std::nearbyint(-f.rd));
                    if (row.result == 'I' && f.ri < 0) code = -f.ri;
                    break;
            }
        }
        const bool blank = code != 0 && o.normalise;
        o.codes[i] = code;
        // A placeholder writes no limit code: none is shown rather than a "no limit problem" it never said.
        if (o.limits) o.limits[i] = b.kind == ExportKind::STUB && o.normalise ? -1 : f.oi[b.rcde];
        if (row.result == 'D') {
            double v = blank ? NAN : f.rd;
            std::memcpy(o.result + i * sizeof(double), &v, sizeof v);
        } else if (row.result == 'I') {
            int32_t v = blank ? -1 : f.ri;
            std::memcpy(o.result + i * sizeof(int32_t), &v, sizeof v);
        }
        for (std::size_t j = 0; j < b.fields.size(); ++j) {
            const int k = b.fields[j];
            char* to = o.record + i * o.record_size + b.field_offsets[j];
            if (row.args[k].kind == ArgKind::OD) {
                double v = blank ? NAN : f.od[k];
                std::memcpy(to, &v, sizeof v);
            } else {
                int32_t v = blank ? -1 : f.oi[k];
                std::memcpy(to, &v, sizeof v);
            }
        }
    }
}

// ---- Errors ----

enum class Errors { kRaise, kNan, kCodes, kCode };

Errors ParseErrors(const TableRow& row, py::handle errors, bool scalar) {
    if (errors.is_none()) return scalar ? Errors::kRaise : Errors::kNan;
    if (py::isinstance<py::str>(errors)) {
        const std::string e = py::str(errors);
        if (e == "raise") return Errors::kRaise;
        if (e == "nan") return Errors::kNan;
        if (e == "codes") return Errors::kCodes;
        if (e == "code") return Errors::kCode;
    }
    throw py::value_error(std::string(row.name) + "() errors must be None, 'raise', 'nan', 'codes' or 'code', not " +
                          std::string(py::repr(errors)));
}

py::object ClassForCode(int32_t code) {
    auto it = state->error_classes.find(code);
    return it != state->error_classes.end() ? it->second : state->base_error;
}

// The value of input `op` at the element whose pointer the cursor held, as Python shows it.
py::object ArgumentValue(const Operand& op, const char* at) {
    if (op.integer && !op.from_double) {
        int32_t v;
        std::memcpy(&v, at, sizeof v);
        return py::int_(v);
    }
    double v;
    std::memcpy(&v, at, sizeof v);
    if (op.integer && WholeInt32(v)) return py::int_(static_cast<int32_t>(v));
    return py::float_(v);
}

[[noreturn]] void RaiseFailure(const Binding& b, const std::vector<Operand>& ops, const Cursor& start, py::ssize_t n,
                               const int32_t* codes, const int32_t* limits, bool scalar) {
    py::ssize_t first = 0, failed = 0;
    for (py::ssize_t i = n; i-- > 0;)
        if (codes[i] != 0) first = i, ++failed;
    // The failing element's place, and each input's value there.
    std::vector<py::ssize_t> index(start.shape.size());
    for (py::ssize_t rest = first, d = static_cast<py::ssize_t>(index.size()); d-- > 0;) {
        index[d] = rest % start.shape[d];
        rest /= start.shape[d];
    }
    py::dict arguments;
    std::string call = std::string(b.row->name) + "(", why;
    for (std::size_t j = 0; j < ops.size(); ++j) {
        const int k = b.inputs[j];
        const char* at = start.at[k];
        for (std::size_t d = 0; d < index.size(); ++d) at += index[d] * start.strides[d][k];
        py::object v = ArgumentValue(ops[j], at);
        arguments[ops[j].name] = v;
        call += (j ? ", " : "") + std::string(ops[j].name) + "=" + std::string(py::repr(v));
        if (ops[j].from_double && why.empty() && !py::isinstance<py::int_>(v))
            why = std::string(ops[j].name) + "=" + std::string(py::repr(v)) +
                  " is not a whole number in the 32-bit range";
    }
    const int32_t code = codes[first];
    std::string message = call + "): " + CodeText(code) + " (" + (why.empty() ? CodeMeaning(code) : why) + ")";
    const int32_t limit = limits ? limits[first] : 0;
    if (limit > 0) message += "; limit: " + std::string(keln_limit_text(limit));
    py::object where = py::none();
    if (!scalar) {
        py::tuple t(index.size());
        for (std::size_t d = 0; d < index.size(); ++d) t[d] = py::int_(index[d]);
        where = t;
        message += "; at index " + std::string(py::repr(t)) + ", the first of " + std::to_string(failed) + " of " +
                   std::to_string(n) + " calls that failed";
    }
    py::object cls = ClassForCode(code);
    py::object error = cls(message);
    error.attr("code") = code;
    error.attr("function") = b.row->name;
    error.attr("arguments") = arguments;
    error.attr("index") = where;
    error.attr("limit_code") = limit;
    PyErr_SetObject(cls.ptr(), error.ptr());
    throw py::error_already_set();
}

// ---- A call ----

// Matches positional and keyword arguments to the row's inputs the way a Python function would.
std::vector<py::handle> TakeArguments(const Binding& b, const py::args& args, const py::kwargs& kwargs,
                                      py::handle& errors) {
    const TableRow& row = *b.row;
    const std::size_t n = b.inputs.size();
    std::vector<py::handle> given(n);
    if (args.size() > n)
        throw py::type_error(std::string(row.name) + "() takes " + std::to_string(n) + " positional arguments but " +
                             std::to_string(args.size()) + " were given");
    for (std::size_t j = 0; j < args.size(); ++j) given[j] = args[j];
    for (auto [key, value] : kwargs) {
        const std::string name = py::str(key);
        if (name == "errors") {
            errors = value;
            continue;
        }
        std::size_t j = 0;
        while (j < n && name != row.args[b.inputs[j]].name) ++j;
        if (j == n) throw py::type_error(std::string(row.name) + "() got an unexpected keyword argument '" + name + "'");
        if (given[j]) throw py::type_error(std::string(row.name) + "() got multiple values for argument '" + name + "'");
        given[j] = value;
    }
    std::string missing;
    int count = 0;
    for (std::size_t j = 0; j < n; ++j)
        if (!given[j]) missing += (count++ ? ", '" : "'") + std::string(row.args[b.inputs[j]].name) + "'";
    if (count)
        throw py::type_error(std::string(row.name) + "() missing " + std::to_string(count) + " required argument" +
                             (count > 1 ? "s: " : ": ") + missing);
    return given;
}

py::object Call(const Binding& b, const py::args& args, const py::kwargs& kwargs) {
    const TableRow& row = *b.row;
    py::handle errors_arg = py::none();
    std::vector<py::handle> given = TakeArguments(b, args, kwargs, errors_arg);

    std::vector<Operand> ops(b.inputs.size());
    std::size_t ndim = 0;
    for (std::size_t j = 0; j < ops.size(); ++j) {
        ops[j].name = row.args[b.inputs[j]].name;
        ops[j].integer = row.args[b.inputs[j]].kind == ArgKind::I;
        Convert(row, ops[j], given[j]);
        ndim = std::max(ndim, ops[j].shape.size());
    }

    // The broadcast shape, NumPy's rule: dimensions aligned at the end, each of one size or 1.
    Cursor c;
    c.shape.assign(ndim, 1);
    for (const Operand& op : ops)
        for (std::size_t d = 0; d < op.shape.size(); ++d) {
            py::ssize_t& s = c.shape[ndim - op.shape.size() + d];
            if (op.shape[d] != 1 && s != 1 && op.shape[d] != s) {
                std::string shapes;
                for (const Operand& o : ops)
                    if (!o.shape.empty())
                        shapes += (shapes.empty() ? "" : ", ") + std::string(o.name) + " " +
                                  std::string(py::repr(py::tuple(py::cast(o.shape))));
                throw py::value_error(std::string(row.name) + "() arguments do not broadcast together: " + shapes);
            }
            if (op.shape[d] != 1) s = op.shape[d];
        }
    c.strides.assign(ndim, {});
    c.index.assign(ndim, 0);
    c.inputs = b.inputs;
    std::array<bool, kMaxArgs> from_double{};
    for (std::size_t j = 0; j < ops.size(); ++j) {
        const Operand& op = ops[j];
        const int k = b.inputs[j];
        c.at[k] = op.data;
        from_double[k] = op.from_double;
        for (std::size_t d = 0; d < op.shape.size(); ++d)
            c.strides[ndim - op.shape.size() + d][k] = op.shape[d] == 1 ? 0 : op.strides[d];
    }
    py::ssize_t n = 1;
    for (py::ssize_t s : c.shape) n *= s;
    const bool scalar = ndim == 0;
    const Errors errors = ParseErrors(row, errors_arg, scalar);

    // Where the results go: NumPy arrays of the broadcast shape, or a few local cells for a scalar call.
    py::object result = py::none(), codes, limits = py::none(), record = py::none();
    double result_d = 0;
    int32_t result_i = 0, code_1 = 0, limit_1 = 0;
    std::vector<char> record_1(static_cast<std::size_t>(b.record_size));
    Out o;
    o.normalise = errors != Errors::kCode;
    o.record_size = static_cast<py::ssize_t>(record_1.size());
    if (scalar) {
        o.result = row.result == 'D' ? reinterpret_cast<char*>(&result_d) : reinterpret_cast<char*>(&result_i);
        o.codes = &code_1;
        o.limits = b.rcde >= 0 ? &limit_1 : nullptr;
        o.record = record_1.data();
    } else {
        auto make = [&](py::object dtype) {
            py::array a(py::dtype::from_args(dtype), c.shape);
            return std::make_pair(py::object(a), static_cast<char*>(a.mutable_data()));
        };
        if (row.result != 'V') std::tie(result, o.result) = make(py::str(row.result == 'D' ? "float64" : "int32"));
        char* p = nullptr;
        std::tie(codes, p) = make(py::str("int32"));
        o.codes = reinterpret_cast<int32_t*>(p);
        if (b.rcde >= 0) {
            std::tie(limits, p) = make(py::str("int32"));
            o.limits = reinterpret_cast<int32_t*>(p);
        }
        if (!b.fields.empty()) std::tie(record, o.record) = make(b.record_dtype);
    }

    const Cursor start = c;
    RunReleased(n, [&](py::ssize_t begin, py::ssize_t end) { Evaluate(b, c, from_double, begin, end, o); });

    if (errors == Errors::kRaise) {
        const int32_t* all = scalar ? &code_1 : o.codes;
        for (py::ssize_t i = 0; i < n; ++i)
            if (all[i] != 0) RaiseFailure(b, ops, start, n, all, o.limits, scalar);
    }
    if (scalar) {
        if (!b.fields.empty()) {
            py::tuple fields(b.fields.size());
            for (std::size_t j = 0; j < b.fields.size(); ++j) {
                const char* at = record_1.data() + b.field_offsets[j];
                if (row.args[b.fields[j]].kind == ArgKind::OD) {
                    double v;
                    std::memcpy(&v, at, sizeof v);
                    fields[j] = py::float_(v);
                } else {
                    int32_t v;
                    std::memcpy(&v, at, sizeof v);
                    fields[j] = py::int_(v);
                }
            }
            result = b.record_type(*fields);
        } else if (row.result == 'D') {
            result = py::float_(result_d);
        } else if (row.result == 'I') {
            result = py::int_(result_i);
        }
        codes = py::int_(code_1);
        if (b.rcde >= 0) limits = py::int_(limit_1);
    } else if (!b.fields.empty()) {
        result = record;
    }
    if (errors == Errors::kRaise || errors == Errors::kNan) return result;
    if (b.rcde >= 0) return py::make_tuple(result, codes, limits);
    return py::make_tuple(result, codes);
}

// ---- The module ----

void AddErrors(py::module_& m) {
    auto make = [](const std::string& name, const char* doc, py::handle bases) {
        PyObject* cls = PyErr_NewExceptionWithDoc(("keln." + name).c_str(), doc, bases.ptr(), nullptr);
        if (!cls) throw py::error_already_set();
        return py::reinterpret_steal<py::object>(cls);
    };
    state->base_error = make("KelnError",
                             "A call of keln01 failed. code: the library's code; function: the export's name; "
                             "arguments: the inputs of the call that failed; index: its place in the broadcast "
                             "arrays (None for a scalar call); limit_code: RCDE of a ...Lmts function (-1 for "
                             "the placeholders, which write none), else 0.",
                             py::handle(PyExc_Exception));
    m.attr("KelnError") = state->base_error;
    py::module_ builtins = py::module_::import("builtins");
    for (const ErrorClass& e : kErrorClasses) {
        py::tuple bases = *e.base ? py::make_tuple(state->base_error, builtins.attr(e.base))
                                  : py::make_tuple(state->base_error);
        py::object cls = make(e.name, CodeMeaning(e.code), bases);
        state->error_classes[e.code] = cls;
        m.attr(e.name) = cls;
    }
    py::object stub = make("NotImplemented", CodeMeaning(kNotComputed),
                           py::make_tuple(state->base_error, builtins.attr("NotImplementedError")));
    state->error_classes[kNotComputed] = stub;
    m.attr("NotImplemented") = stub;
    py::dict classes;  // for the package's own failures (a plan), raised with the library's codes
    for (const auto& [code, cls] : state->error_classes) classes[py::int_(code)] = cls;
    m.attr("_error_classes") = classes;
}

void AddFunctions(py::module_& m) {
    py::object namedtuple = py::module_::import("collections").attr("namedtuple");
    py::object function_type =
        namedtuple("Function", py::make_tuple("name", "model", "variant", "kind", "inputs", "integer_inputs",
                                              "outputs", "result", "record", "test_values"),
                   py::arg("module") = "keln");
    m.attr("Function") = function_type;
    py::dict functions;

    state->bindings.reserve(kTable.size());
    for (std::size_t r = 0; r < kTable.size(); ++r) {
        const wiz::ExportInfo* info = wiz::ExportAt(static_cast<int32_t>(r + 1));
        if (!info || !info->available) continue;  // a model this build of keln01 does not provide
        const TableRow& row = kTable[r];
        if (row.args.size() > static_cast<std::size_t>(kMaxArgs))
            throw std::logic_error(std::string(row.name) + " has more arguments than a call frame holds");
        auto doc = kDocs.find(row.name);
        if (std::string_view(info->name) != row.name || doc == kDocs.end())
            throw std::logic_error(std::string("the export table, the dispatcher and the generated docs disagree at ") +
                                   row.name);
        Binding b;
        b.entry = static_cast<int32_t>(r + 1);
        b.row = &row;
        b.kind = info->kind;
        b.doc = &doc->second;
        py::list inputs, integer_inputs, fields, formats;
        py::dict test_values;
        for (std::size_t k = 0; k < row.args.size(); ++k) {
            const ArgInfo& a = row.args[k];
            const std::string_view name = a.name;
            if (a.kind == ArgKind::D || a.kind == ArgKind::I) {
                const std::size_t j = b.inputs.size();
                b.inputs.push_back(static_cast<int>(k));
                inputs.append(a.name);
                if (a.kind == ArgKind::I) integer_inputs.append(a.name);
                const double v = b.doc->test_values.at(j);
                test_values[a.name] = a.kind == ArgKind::I ? py::object(py::int_(static_cast<int32_t>(v)))
                                                           : py::object(py::float_(v));
            } else if (a.kind == ArgKind::OI && name == "ECDE") {
                b.ecde = static_cast<int>(k);
            } else if (a.kind == ArgKind::OI && name == "RCDE") {
                b.rcde = static_cast<int>(k);
            } else {
                b.fields.push_back(static_cast<int>(k));
                fields.append(a.name);
                formats.append(py::make_tuple(a.name, a.kind == ArgKind::OD ? "float64" : "int32"));
            }
        }
        b.record_type = py::none();
        b.record_dtype = py::none();
        if (!b.fields.empty()) {
            const std::string type_name = std::string(row.name) + "Record";
            b.record_type = namedtuple(type_name, fields, py::arg("module") = "keln");
            b.record_type.attr("__doc__") = "The performance record of " + std::string(row.name) +
                                            " (its fields are explained there).";
            m.attr(type_name.c_str()) = b.record_type;
            b.record_dtype = state->numpy.attr("dtype")(formats);
            b.record_size = b.record_dtype.attr("itemsize").cast<py::ssize_t>();
            py::dict offsets = b.record_dtype.attr("fields");
            for (py::handle f : fields) b.field_offsets.push_back(offsets[f].cast<py::tuple>()[1].cast<py::ssize_t>());
        }
        static constexpr const char* kKinds[] = {"MEASURE", "SHORT", "ROUTINE", "STUB"};
        functions[row.name] = function_type(row.name, row.model, row.variant, kKinds[static_cast<int>(b.kind)],
                                            py::tuple(inputs), py::tuple(integer_inputs), py::tuple(fields),
                                            b.doc->result, b.record_type, test_values);
        state->bindings.push_back(std::move(b));
    }
    for (const Binding& b : state->bindings)
        m.def(b.row->name, [&b](py::args args, py::kwargs kwargs) { return Call(b, args, kwargs); }, b.doc->text);
    m.attr("functions") = functions;
}

}  // namespace

}  // namespace keln::python

PYBIND11_MODULE(_keln, m) {
    using namespace keln::python;
    // Each docstring opens with the function's own signature; pybind11's would read (*args, **kwargs).
    py::options options;
    options.disable_function_signatures();
    m.doc() = "Every export of keln01, the Keln queueing library for call-centre staffing (see the package keln).";
    state = new State;
    state->numpy = py::module_::import("numpy");
    AddErrors(m);
    AddFunctions(m);
    py::dict codes;
    for (int32_t c : kCodes) codes[py::int_(c)] = py::make_tuple(CodeText(c), CodeMeaning(c));
    m.attr("codes") = codes;
    m.def("code_text", &CodeText, "code_text(code) -> str\n\nThe status text of a code: 'OK', 'Overloaded', ...");
    m.def("version", [] { return py::make_tuple(KelnVerMajor(0), KelnVerMinor(0), KelnChangeLevel(0)); },
          "version() -> (major, minor, change level)\n\nThe version keln01 reports.");
    BindPlan(m);
}
