// dispatch.h -- calls any export of this build of keln01 with the values a caller supplies: the one place
// that turns "entry n with these values" into a call through the public header. The calculator's executor
// (values from the parameter slots), the library's robustness sweep, the fuzzer and the Pascal link test all
// call exports through it.
//
// Entries are the export rows of the table, from 1, in catalogue order. Needs nothing but keln01.h and the
// table: no catalogue, no toolkit.
#ifndef KELN_WIZARD_CALCULATOR_DISPATCH_H
#define KELN_WIZARD_CALCULATOR_DISPATCH_H

#include <cstdint>

namespace keln::wiz {

enum class ExportKind { MEASURE, SHORT, ROUTINE, STUB };

struct ExportInfo {
    const char* name = "";
    ExportKind kind = ExportKind::STUB;
    bool available = false;          // the model is built into this keln01
    int32_t arity = 0;               // number of arguments
    const char* const* arg_names = nullptr;  // arg_names[0 .. arity - 1], in argument order
};

// Where one call's arguments come from and where its result goes. `arg` counts from 1 in the export's
// argument order, and the dispatcher asks for the arguments in that order, each once.
class CallFrame {
public:
    virtual ~CallFrame() = default;
    virtual double InDouble(int32_t arg, const char* name) = 0;
    virtual int32_t InLong(int32_t arg, const char* name) = 0;
    virtual double* OutDouble(int32_t arg, const char* name) = 0;
    virtual int32_t* OutLong(int32_t arg, const char* name) = 0;
    virtual void Result(double value) = 0;   // double results
    virtual void Result(int32_t value) = 0;  // 32-bit integer results; void exports report none
};

// Number of export rows.
int32_t ExportCount();
// The row of entry 1 .. ExportCount(); nullptr for any other number.
const ExportInfo* ExportAt(int32_t entry);
// Calls the export of `entry` with the frame's values. False, calling nothing, when the entry does not exist
// or its model is not built.
bool CallExport(int32_t entry, CallFrame& frame);

}  // namespace keln::wiz

#endif  // KELN_WIZARD_CALCULATOR_DISPATCH_H
