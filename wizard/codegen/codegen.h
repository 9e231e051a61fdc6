// codegen.h -- Excel formulas, Visual Basic and Pascal declarations and calls, and Python calls, for a
// catalogue entry.
//
// Every generator reads the catalogue (InitCatalogue must have run) and the layout settings MAXLINELENGTH,
// INDENT and KELNDLLNAME. Lines are plain text without line ends. An entry number of 0 produces nothing.
#ifndef KELN_WIZARD_CODEGEN_H
#define KELN_WIZARD_CODEGEN_H

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace keln::wiz {

// Visual Basic type name of a kind: "integer", "long", "double", otherwise "**ERR**".
std::string VbTyp(TRTRNVAL t);

// The call builders and the Excel builder replace TS (and leave it alone for entry 0); the declaration
// builders only append, so the caller clears the definition box first.
void BuildExcelCallStrings(std::vector<std::string>& TS, int32_t IDX, const std::string& PFX);
void BuildVbDefStrings(std::vector<std::string>& TS, int32_t IDX, const std::string& PFX);  // PFX unused
// The declaration for a module that both 32-bit and 64-bit Office load: the PtrSafe form under #If VBA7, the
// form above under #Else.
void BuildVbAnyOfficeDefStrings(std::vector<std::string>& TS, int32_t IDX, const std::string& PFX);  // PFX unused
void BuildVbCallStrings(std::vector<std::string>& TS, int32_t IDX);
void BuildDelphiDefStrings(std::vector<std::string>& TS, int32_t IDX, const std::string& PFX);
// DESCSW true puts the entry's description phrase as a comment line above the call.
void BuildDelphiCallStrings(std::vector<std::string>& TS, int32_t IDX, bool DESCSW);

// Python, for the package `keln`: the import, and a call of the entry with the catalogue's test values as
// keywords, its result in a variable named like the result code in lower case ("agsl = keln.ElgcAgsl(
// CDUR=180, ...)"). Only the by-value arguments are passed: outputs come back as the result (a record for
// the Perf functions), codes as exceptions. Both replace TS.
void BuildPythonDefStrings(std::vector<std::string>& TS, int32_t IDX);
void BuildPythonCallStrings(std::vector<std::string>& TS, int32_t IDX);

// The three boxes of the code view.
struct CodeView {
    std::vector<std::string> def;    // declaration (empty for Excel)
    std::vector<std::string> call;   // formula or sample call
    std::vector<std::string> notes;  // parameter notes
};

// Fills the boxes as the main window does when it shows entry IDX for target TGT: the definition box is
// emptied first (the generators then append), TGTCALC leaves all three as they are.
void DisplayCode(CodeView& view, int32_t IDX, TTARGET TGT);

// DisplayCode on empty boxes: what the code view shows for IDX and TGT.
CodeView BuildCodeView(int32_t IDX, TTARGET TGT);

}  // namespace keln::wiz

#endif  // KELN_WIZARD_CODEGEN_H
