// The executor is the dispatcher (dispatch.h) fed from the parameter slots: by-value arguments from their
// parameters' slots, outputs straight into the slots, the result into the entry's result slot.
#include "calculator/executor.h"

#include "calculator/dispatch.h"
#include "catalogue/catalogue.h"

namespace keln::wiz {

namespace {

// A by-reference argument whose parameter has no slot of the right kind writes here, so that a
// catalogue inconsistency costs a lost output rather than a write through a null pointer.
thread_local double g_lost_double;
thread_local int32_t g_lost_long;

class SlotFrame final : public CallFrame {
public:
    explicit SlotFrame(const TFUNCDEFTYPE& e) : e_(e) {}
    double InDouble(int32_t arg, const char*) override { return GetParmDouble(e_.FDF_ARGIDX[arg]); }
    int32_t InLong(int32_t arg, const char*) override { return GetParmLong(e_.FDF_ARGIDX[arg]); }
    double* OutDouble(int32_t arg, const char*) override {
        double* p = ParmDoublePtr(e_.FDF_ARGIDX[arg]);
        return p ? p : &g_lost_double;
    }
    int32_t* OutLong(int32_t arg, const char*) override {
        int32_t* p = ParmLongPtr(e_.FDF_ARGIDX[arg]);
        return p ? p : &g_lost_long;
    }
    void Result(double v) override { SetParmDouble(e_.FDF_RESULTINDEX, v); }
    void Result(int32_t v) override { SetParmLong(e_.FDF_RESULTINDEX, v); }

private:
    const TFUNCDEFTYPE& e_;
};

}  // namespace

ExecuteResult Execute(int32_t entry) {
    const ExportInfo* info = ExportAt(entry);
    if (!info || entry > FDFN) return ExecuteResult::kNoEntry;
    if (!info->available) return ExecuteResult::kNotAvailable;
    SlotFrame frame(FDFTAB[entry]);
    CallExport(entry, frame);
    return ExecuteResult::kRan;
}

const char* ExecuteResultText(ExecuteResult result) {
    switch (result) {
        case ExecuteResult::kRan: return "";
        case ExecuteResult::kNotAvailable: return "not available in this build of keln01";
        case ExecuteResult::kNoEntry: return "no such function";
    }
    return "";
}

bool IsAvailable(int32_t entry) {
    const ExportInfo* info = ExportAt(entry);
    return info && info->available;
}

bool IsPlaceholder(int32_t entry) {
    const ExportInfo* info = ExportAt(entry);
    return info && info->kind == ExportKind::STUB;
}

int32_t CallArity(int32_t entry) {
    const ExportInfo* info = ExportAt(entry);
    return info && info->available ? info->arity : -1;
}

int32_t DispatchEntries() { return ExportCount(); }

}  // namespace keln::wiz
