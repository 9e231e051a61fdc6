// keln_webgen EXPORTED JS: expands the export table for the WebAssembly build.
//
//   EXPORTED  the JSON list of C symbols emcc keeps (-sEXPORTED_FUNCTIONS=@EXPORTED): every export this build
//             of keln01 provides, the service exports, and the page's glue functions named after it.
//   JS        keln-exports.js, a classic script (pages opened from file:// cannot import modules) defining
//             KelnExports: the table itself, and bind(Module), which gives one JavaScript function per export.
//
// A function takes the export's by-value arguments in order and returns its result, or for an export with
// outputs an object holding `result` (when there is one) and every output by name. The outputs live on the
// module's stack for the length of the call: the library allocates nothing, and neither does a call from
// JavaScript. An argument that is not a number, or an integer argument that is not a whole number in the
// 32-bit range, throws before anything is called: JavaScript would otherwise pass NaN as 0 and 2.5 as 2, and
// the library would answer a question nobody asked.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "keln01_table.h"

namespace {

struct Arg {
    const char* name;
    char kind;  // 'D' double, 'I' integer
    bool output;
};

struct Row {
    const char* name;
    const char* model;
    const char* variant;
    const char* kind;
    char result;  // 'D', 'I' or 'V'
    bool built;
    std::vector<Arg> args;
};

#define KELN_WARG_D(n) Arg{#n, 'D', false}
#define KELN_WARG_I(n) Arg{#n, 'I', false}
#define KELN_WARG_OD(n) Arg{#n, 'D', true}
#define KELN_WARG_OI(n) Arg{#n, 'I', true}
#define KELN_WARG(a) KELN_ARG(WARG_, a)
#define KELN_WBUILT(model) (0 KELN_IF_BUILT(model, +1))
#define KELN_WRESULT(r) (#r[0])

const std::vector<Row> kExports = {
#define KELN_EXPORT(name, model, variant, kind, result, selector, target, ...) \
    {#name, #model, #variant, #kind, KELN_WRESULT(result), KELN_WBUILT(model) != 0, {KELN_LIST(KELN_WARG, __VA_ARGS__)}},
#include "keln01_exports.def"
};

const std::vector<Row> kServices = {
#define KELN_SERVICE(name, result, ...) \
    {#name, "", "", "SERVICE", KELN_WRESULT(result), true, {__VA_OPT__(KELN_LIST(KELN_WARG, __VA_ARGS__))}},
#include "keln01_exports.def"
};

// The page's glue (web/src/glue.cpp) and what its JavaScript needs from the C library.
const char* const kGlue[] = {"keln_web_catalogue", "keln_web_calc", "keln_web_code", "keln_web_run",
                             "keln_web_result",    "malloc",        "free"};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string ArgList(const Row& r, bool outputs) {
    std::string l;
    for (const Arg& a : r.args)
        if (a.output == outputs)
            l += std::string(l.empty() ? "" : ",") + "[" + Quoted(a.name) + "," + Quoted({a.kind}) + "]";
    return "[" + l + "]";
}

std::string TableRow(const Row& r, int entry) {
    return "{name:" + Quoted(r.name) + ",entry:" + std::to_string(entry) + ",model:" + Quoted(r.model) +
           ",variant:" + Quoted(r.variant) + ",kind:" + Quoted(r.kind) + ",result:" + Quoted({r.result}) +
           ",built:" + (r.built ? "true" : "false") + ",inputs:" + ArgList(r, false) +
           ",outputs:" + ArgList(r, true) + "}";
}

std::string Function(const Row& r) {
    std::string params, call;
    int outputs = 0;
    for (const Arg& a : r.args) {
        if (a.output) {
            call += std::string(call.empty() ? "" : ", ") + "o + " + std::to_string(8 * outputs++);
            continue;
        }
        params += std::string(params.empty() ? "" : ", ") + a.name;
        call += std::string(call.empty() ? "" : ", ") + (a.kind == 'I' ? "int(" : "dbl(") + a.name + ", " +
                Quoted(r.name + std::string(".") + a.name) + ")";
    }
    std::string f = "    " + std::string(r.name) + "(" + params + ") {\n";
    const std::string invoke = "M._" + std::string(r.name) + "(" + call + ")";
    if (!outputs) {
        f += "      return " + invoke + ";\n    },\n";
        return f;
    }
    f += "      const top = M.stackSave();\n      try {\n        const o = M.stackAlloc(" +
         std::to_string(8 * outputs) + ");\n        // Fresh variables, as a caller's are: a routine that leaves an output alone leaves 0 there.\n        M.HEAPU8.fill(0, o, o + " + std::to_string(8 * outputs) + ");\n        ";
    f += (r.result == 'V' ? "" : "const result = ") + invoke + ";\n        return {";
    std::string fields = r.result == 'V' ? "" : "result";
    int k = 0;
    for (const Arg& a : r.args) {
        if (!a.output) continue;
        const std::string at = "o + " + std::to_string(8 * k++);
        fields += std::string(fields.empty() ? "" : ", ") + a.name + ": " +
                  (a.kind == 'I' ? "M.HEAP32[(" + at + ") >> 2]" : "M.HEAPF64[(" + at + ") >> 3]");
    }
    f += fields + "};\n      } finally {\n        M.stackRestore(top);\n      }\n    },\n";
    return f;
}

int Usage() {
    std::cerr << "usage: keln_webgen EXPORTED.json keln-exports.js\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();

    std::string exported = "[";
    auto keep = [&](const std::string& name) { exported += (exported.size() > 1 ? ",\"_" : "\"_") + name + "\""; };
    for (const Row& r : kServices) keep(r.name);
    for (const Row& r : kExports)
        if (r.built) keep(r.name);
    for (const char* g : kGlue) keep(g);
    exported += "]\n";

    std::string js =
        "// keln-exports.js -- written by keln_webgen from include/keln01_exports.def; do not edit.\n"
        "// KelnExports.table lists every export in catalogue order (entry = position from 1); bind(Module) gives\n"
        "// one function per export this build provides, called on the module that KelnModule() resolves to.\n"
        "(function (root) {\n  \"use strict\";\n  const table = [\n";
    int entry = 0;
    for (const Row& r : kExports) js += "    " + TableRow(r, ++entry) + ",\n";
    js += "  ];\n  const services = [\n";
    for (const Row& r : kServices) js += "    " + TableRow(r, 0) + ",\n";
    js += R"js(  ];
  const INT_MIN = -2147483648, INT_MAX = 2147483647;
  function dbl(v, what) {
    if (typeof v !== "number") throw new TypeError(what + ": " + String(v) + " is not a number");
    return v;
  }
  function int(v, what) {
    if (typeof v !== "number" || !Number.isInteger(v) || v < INT_MIN || v > INT_MAX)
      throw new RangeError(what + ": " + String(v) + " is not a whole number in the 32-bit range");
    return v;
  }
  function bind(M) {
    const keln = {
)js";
    for (const Row& r : kServices) js += Function(r);
    for (const Row& r : kExports)
      if (r.built) js += Function(r);
    js += R"js(    };
    // By name, the inputs as an object: call("ElgcSlvl", {CDUR: 180, ...}). A missing input throws.
    keln.call = function (name, inputs) {
      const row = table.find((r) => r.name === name) || services.find((r) => r.name === name);
      if (!row || !row.built) throw new RangeError(name + ": no such export in this build of keln01");
      const args = row.inputs.map(([n]) => {
        if (!(n in inputs)) throw new TypeError(name + "." + n + ": missing");
        return inputs[n];
      });
      return keln[name](...args);
    };
    return keln;
  }
  root.KelnExports = { table, services, bind };
})(typeof globalThis !== "undefined" ? globalThis : this);
)js";

    std::ofstream e(argv[1]), j(argv[2]);
    e << exported;
    j << js;
    if (!e.flush() || !j.flush()) {
        std::cerr << "keln_webgen: cannot write the outputs\n";
        return 1;
    }
    return 0;
}
