// Source text for calling a catalogue entry from Excel, Visual Basic, Pascal and Python.
//
// Every layout works the same way: cut the text into pieces (per argument or argument group, plus the
// return type and the library clause), then repeatedly join the first neighbouring pair that still fits the
// line budget, scanning from the start after every join; each remaining piece is a line. A piece longer than
// the budget is never split.
#include "codegen/codegen.h"

#include <charconv>
#include <string_view>

namespace keln::wiz {

namespace {

struct Piece {
    std::string text;
    int32_t indent = 0;
    bool blank = false;  // joined to the piece before it with one blank
};

int32_t Len(const std::string& s) { return static_cast<int32_t>(s.size()); }

template <class Fits>
void JoinPieces(std::vector<Piece>& pieces, Fits fits) {
    for (size_t i = 0; i + 1 < pieces.size();) {
        if (!fits(pieces[i], pieces[i + 1])) {
            ++i;
            continue;
        }
        if (pieces[i + 1].blank) pieces[i].text += ' ';
        pieces[i].text += pieces[i + 1].text;
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        i = 0;
    }
}

const TFUNCDEFTYPE* Entry(int32_t idx) { return idx >= 1 && idx <= FDFN ? &FDFTAB[idx] : nullptr; }

std::string Capitalised(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// Call pieces shared by Visual Basic and Pascal: the name with its result assignment, then one piece per
// argument, "(" before the first and CLOSE after the last.
std::vector<Piece> CallPieces(const TFUNCDEFTYPE& f, std::string_view assign, std::string_view close,
                              int32_t indent) {
    std::vector<Piece> pieces;
    std::string head = f.FDF_RtrnVal != RETNIL ? f.FDF_RESULTCODE + std::string(assign) : std::string();
    pieces.push_back({head + f.FDF_EXTNAME, 0});
    for (int32_t j = 1; j <= f.FDF_ARGN; ++j) {
        std::string text = (j == 1 ? "(" : "") + f.FDF_ARGNME[j] + (j == f.FDF_ARGN ? std::string(close) : ",");
        pieces.push_back({std::move(text), j == 1 ? indent : indent + 1});
    }
    return pieces;
}

// Pascal argument list text of arguments s..f, all of the kind and passing mode of s.
std::string DelphiArgList(const TFUNCDEFTYPE& f, int32_t s, int32_t e) {
    std::string text = f.FDF_ARGVAR[s] ? "var " : "";
    for (int32_t j = s; j <= e; ++j) text += (j > s ? "," : "") + f.FDF_ARGNME[j];
    return text + ":" + RtrnValToStr(f.FDF_ARGTYP[s]);
}

}  // namespace

std::string VbTyp(TRTRNVAL t) {
    switch (t) {
        case RETINTEGER: return "integer";
        case RETLONGINT: return "long";
        case RETDOUBLE: return "double";
        default: return "**ERR**";
    }
}

void BuildExcelCallStrings(std::vector<std::string>& TS, int32_t IDX, const std::string& PFX) {
    const TFUNCDEFTYPE* f = Entry(IDX);
    if (!f) return;
    TS.clear();
    if (f->FDF_USAGE != USESSHT) {
        TS.push_back(f->FDF_EXTNAME + " is not suitable for use in a spreadsheet.");
        return;
    }
    std::string line = PFX + "=" + f->FDF_EXTNAME;
    if (f->FDF_ARGN > 0) {
        line += "(";
        for (int32_t j = 1; j <= f->FDF_ARGN; ++j) line += (j > 1 ? "," : "") + f->FDF_ARGNME[j];
        line += ")";
    }
    TS.push_back(line);
}

namespace {

// PtrSafe marks a declaration as checked for 64-bit Office; VBA before VBA7 does not know the word.
void VbDef(std::vector<std::string>& TS, const TFUNCDEFTYPE* f, bool ptrsafe) {
    std::vector<Piece> pieces;
    for (int32_t j = 1; j <= f->FDF_ARGN; ++j) {
        std::string text = j == 1 ? "(" : "";
        text += (f->FDF_ARGVAR[j] ? "ByRef " : "ByVal ") + f->FDF_ARGNME[j] + " As " +
                Capitalised(VbTyp(f->FDF_ARGTYP[j])) + (j == f->FDF_ARGN ? ")" : ",");
        pieces.push_back({std::move(text), j == 1 ? 2 : 3});
    }
    const bool function = f->FDF_RtrnVal != RETNIL;
    if (function) pieces.push_back({"As " + VbTyp(f->FDF_RtrnVal), 0, true});
    JoinPieces(pieces, [](const Piece& a, const Piece& b) {
        return Len(a.text) + Len(b.text) + a.indent + (b.blank ? 1 : 0) <= MAXLINELENGTH - 2;
    });
    const std::string margin(5, ' ');
    // A Sub without arguments has nothing to continue onto.
    TS.push_back(margin + "Public Declare " + (ptrsafe ? "PtrSafe " : "") + (function ? "Function " : "Sub ") +
                 f->FDF_EXTNAME + " Lib \"" + KELNDLLNAME + "\"" + (pieces.empty() ? "" : " _"));
    for (size_t i = 0; i < pieces.size(); ++i)
        TS.push_back(margin + std::string(pieces[i].indent, ' ') + pieces[i].text +
                     (i + 1 < pieces.size() ? " _" : ""));
}

}  // namespace

void BuildVbDefStrings(std::vector<std::string>& TS, int32_t IDX, const std::string& /*PFX*/) {
    if (const TFUNCDEFTYPE* f = Entry(IDX)) VbDef(TS, f, false);
}

void BuildVbAnyOfficeDefStrings(std::vector<std::string>& TS, int32_t IDX, const std::string& /*PFX*/) {
    const TFUNCDEFTYPE* f = Entry(IDX);
    if (!f) return;
    // Every argument is a Double or a 32-bit Long, by value or by reference, so the 64-bit declaration differs
    // only by PtrSafe: nothing here is pointer-sized.
    TS.push_back("#If VBA7 Then");
    VbDef(TS, f, true);
    TS.push_back("#Else");
    VbDef(TS, f, false);
    TS.push_back("#End If");
}

void BuildVbCallStrings(std::vector<std::string>& TS, int32_t IDX) {
    const TFUNCDEFTYPE* f = Entry(IDX);
    if (!f) return;
    std::vector<Piece> pieces = CallPieces(*f, " = ", ")", 10);
    JoinPieces(pieces, [](const Piece& a, const Piece& b) {
        return Len(a.text) + Len(b.text) + a.indent + 2 <= MAXLINELENGTH;
    });
    TS.clear();
    for (size_t i = 0; i < pieces.size(); ++i)
        TS.push_back(std::string(pieces[i].indent, ' ') + pieces[i].text + (i + 1 < pieces.size() ? " _" : ""));
}

void BuildDelphiDefStrings(std::vector<std::string>& TS, int32_t IDX, const std::string& PFX) {
    const TFUNCDEFTYPE* f = Entry(IDX);
    if (!f) return;

    // Groups of neighbouring arguments of one kind and passing mode, as long as their list fits the budget.
    struct Group {
        int32_t first, last;
    };
    std::vector<Group> groups;
    for (int32_t j = 1; j <= f->FDF_ARGN; ++j) groups.push_back({j, j});
    for (size_t i = 0; i + 1 < groups.size();) {
        const int32_t a = groups[i].first, b = groups[i + 1].first;
        if (f->FDF_ARGTYP[a] == f->FDF_ARGTYP[b] && f->FDF_ARGVAR[a] == f->FDF_ARGVAR[b] &&
            Len(DelphiArgList(*f, a, groups[i + 1].last)) <= MAXLINELENGTH) {
            groups[i].last = groups[i + 1].last;
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            i = 0;
        } else {
            ++i;
        }
    }

    std::vector<Piece> pieces;
    for (size_t i = 0; i < groups.size(); ++i) {
        std::string text = (i == 0 ? "(" : "") + DelphiArgList(*f, groups[i].first, groups[i].last) +
                           (i + 1 < groups.size() ? ";" : ")");
        pieces.push_back({std::move(text), i == 0 ? 0 : 1});
    }
    const bool function = f->FDF_RtrnVal != RETNIL;
    if (function) {
        switch (f->FDF_RtrnVal) {
            case RETINTEGER:
            case RETLONGINT:
            case RETDOUBLE: pieces.push_back({":" + RtrnValToStr(f->FDF_RtrnVal), 0}); break;
            default: ShowMessage("Unknown FDF_RtrnVal"); break;
        }
    }
    // A procedure without arguments still needs the semicolon that ends its heading.
    if (pieces.empty()) pieces.push_back({"", 0});
    pieces.back().text += ";";
    pieces.push_back({"stdcall; external '" + KELNDLLNAME + "';", 0});
    JoinPieces(pieces, [](const Piece& a, const Piece& b) {
        return Len(a.text) + Len(b.text) + a.indent <= MAXLINELENGTH;
    });

    const std::string heading = (function ? "Function " : "Procedure ") + f->FDF_EXTNAME;
    CheckNameRule(f->FDF_EXTNAME);
    TS.push_back(PFX + heading + pieces[0].text);
    const std::string align(heading.size() + 1, ' ');
    for (size_t i = 1; i < pieces.size(); ++i) TS.push_back(PFX + align + pieces[i].text);
}

void BuildDelphiCallStrings(std::vector<std::string>& TS, int32_t IDX, bool DESCSW) {
    const TFUNCDEFTYPE* f = Entry(IDX);
    if (!f) return;
    std::vector<Piece> pieces = CallPieces(*f, ":=", ");", INDENT);
    if (f->FDF_ARGN == 0) pieces.push_back({";", 0});
    JoinPieces(pieces, [](const Piece& a, const Piece& b) {
        return Len(a.text) + Len(b.text) + a.indent <= MAXLINELENGTH;
    });
    TS.clear();
    if (DESCSW && f->FDF_DESCINDX != 0) TS.push_back("{ " + DSCTAB[f->FDF_DESCINDX].DSC_SHORT + " }");
    for (const Piece& p : pieces) TS.push_back(std::string(p.indent, ' ') + p.text);
}

void BuildPythonDefStrings(std::vector<std::string>& TS, int32_t IDX) {
    if (!Entry(IDX)) return;
    TS.assign({"import keln"});
}

namespace {

// A test value as Python reads it back: a whole number for an integer argument, the shortest text of the
// double otherwise.
std::string PythonValue(const TFUNCDEFTYPE& f, int32_t j) {
    const int32_t row = f.FDF_ARGIDX[j];
    if (row == 0) return f.FDF_ARGNME[j];  // not in the parameter table: a name the reader has to define
    const double v = PRMTAB[row].PRM_VDFLT;
    if (f.FDF_ARGTYP[j] != RETDOUBLE) return std::to_string(static_cast<int64_t>(v));
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

std::string Lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

void BuildPythonCallStrings(std::vector<std::string>& TS, int32_t IDX) {
    const TFUNCDEFTYPE* f = Entry(IDX);
    if (!f) return;
    const std::string head =
        (f->FDF_RESULTCODE.empty() ? "" : Lowered(f->FDF_RESULTCODE) + " = ") + "keln." + f->FDF_EXTNAME + "(";
    // Continuation lines line up with the first argument, after the opening parenthesis.
    std::vector<Piece> pieces{{head, 0}};
    for (int32_t j = 1; j <= f->FDF_ARGN; ++j) {
        if (f->FDF_ARGVAR[j]) continue;
        pieces.push_back({f->FDF_ARGNME[j] + "=" + PythonValue(*f, j) + ",", Len(head), pieces.size() > 1});
    }
    if (pieces.size() > 1) pieces.back().text.back() = ')';
    else pieces.front().text += ')';
    JoinPieces(pieces, [](const Piece& a, const Piece& b) {
        return Len(a.text) + (b.blank ? 1 : 0) + Len(b.text) + a.indent <= MAXLINELENGTH;
    });
    TS.clear();
    for (const Piece& p : pieces) TS.push_back(std::string(p.indent, ' ') + p.text);
}

void DisplayCode(CodeView& view, int32_t IDX, TTARGET TGT) {
    if (TGT == TGTCALC) return;
    view.def.clear();
    switch (TGT) {
        case TGTEXCEL: BuildExcelCallStrings(view.call, IDX, ""); break;
        case TGTVB:
            BuildVbDefStrings(view.def, IDX, "");
            BuildVbCallStrings(view.call, IDX);
            break;
        case TGTDELPHI:
            BuildDelphiDefStrings(view.def, IDX, "");
            BuildDelphiCallStrings(view.call, IDX, false);
            break;
        case TGTPYTHON:
            BuildPythonDefStrings(view.def, IDX);
            BuildPythonCallStrings(view.call, IDX);
            break;
        case TGTCALC: break;
    }
    BuildParmNotes(view.notes, IDX, TGT);
}

CodeView BuildCodeView(int32_t IDX, TTARGET TGT) {
    CodeView view;
    DisplayCode(view, IDX, TGT);
    return view;
}

}  // namespace keln::wiz
