// Parameter notes under a generated declaration, and the spelling check on function names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "recorder.h"

using namespace keln::wiz;
using Lines = std::vector<std::string>;

namespace {

using Notes = CatalogueFixture;

// One expected note block: the entry is found by its exact, case-sensitive name, and the expected
// lines replace whatever the list held before.
struct NotesCase {
    const char* entry;
    TTARGET target;
    Lines expected;
};

// ElgcSlvl in the three comment styles: padded to 52 characters before the line end, so the Pascal braces
// close in column 54.
const NotesCase kNotesCases[] = {
    {"ElgcSlvl", TGTDELPHI,
     {"{ CDUR -- Average call duration, in seconds.         }",
      "{ CRTE -- Calls expected during the interval.        }",
      "{ ITVL -- Interval length, in seconds.               }",
      "{ TGTM -- Target answer time, in seconds.            }",
      "{ AGTS -- Agents assigned, whole agents.             }"}},
    {"ElgcSlvl", TGTVB,
     {"'CDUR -- Average call duration, in seconds.         ",
      "'CRTE -- Calls expected during the interval.        ",
      "'ITVL -- Interval length, in seconds.               ",
      "'TGTM -- Target answer time, in seconds.            ",
      "'AGTS -- Agents assigned, whole agents.             "}},
    // The patience as each abandonment model reads it: Nomek-C's row, Erlang A's own words (too long to pad).
    {"NmkcTabd", TGTDELPHI,
     {"{ CDUR -- Average call duration, in seconds.         }",
      "{ CRTE -- Calls expected during the interval.        }",
      "{ ITVL -- Interval length, in seconds.               }",
      "{ TLCE -- Average caller tolerance.                  }",
      "{ AGTS -- Agents assigned, whole agents.             }"}},
    {"ErlaTabd", TGTDELPHI,
     {"{ CDUR -- Average call duration, in seconds.         }",
      "{ CRTE -- Calls expected during the interval.        }",
      "{ ITVL -- Interval length, in seconds.               }",
      "{ TLCE -- Average caller patience, no floor; 0 is Erlang B. }",
      "{ AGTS -- Agents assigned, whole agents.             }"}},
    {"ElgcSvcLevel", TGTEXCEL,
     {"CDUR -- Average call duration, in seconds.          ",
      "CRTE -- Calls expected during the interval.         ",
      "ITVL -- Interval length, in seconds.                ",
      "TGTM -- Target answer time, in seconds.             ",
      "AGTS -- Agents assigned, whole agents.              ",
      "ECDE -- Error code.                                 "}},
};

// Each list starts with a stale line that must vanish. Delphi wraps a note in braces, VB starts it
// with an apostrophe and Excel adds no sign, and each is padded to 52 characters before its own
// line end.
TEST_F(Notes, CommentStyles) {
    for (const NotesCase& c : kNotesCases) {
        Lines ts{"old line"};
        BuildParmNotes(ts, FindFunc(c.entry), c.target);
        EXPECT_EQ(ts, c.expected) << c.entry << " target " << c.target;
    }
}

// Entry 4 is ElgcSlvl. The Calc target and entry 0 both return before touching the list, unlike
// the other calls here, which replace it.
TEST_F(Notes, CalcTargetAndNoEntryLeaveTheListAlone) {
    Lines ts{"keep", "me"};
    BuildParmNotes(ts, 4, TGTCALC);
    EXPECT_EQ(ts, (Lines{"keep", "me"}));
    BuildParmNotes(ts, 0, TGTDELPHI);
    EXPECT_EQ(ts, (Lines{"keep", "me"}));
}

// AddFunc appends the new entry as FDFN. With no AddParm after it, the entry has no arguments, so
// the list is cleared and nothing is written.
TEST_F(Notes, EntryWithoutArgumentsEmptiesTheList) {
    AddFunc("ElgcNone", MODELGC, AGMWHAG, USESSHT, RETLONGINT, "AGSL");
    Lines ts{"old"};
    BuildParmNotes(ts, FDFN, TGTVB);
    EXPECT_TRUE(ts.empty());
}

// AddParm attaches each argument to the entry added last. WHAT has no parameter row, so it gets
// the asterisk line instead of a note, and AGTS after it is still written normally.
TEST_F(Notes, UnknownArgumentGetsTheAsteriskLineAndTheRestGoOn) {
    AddFunc("ElgcOdd", MODELGC, AGMWHAG, USESSHT, RETDOUBLE, "CSLV");
    AddParm("CDUR", false, RETDOUBLE, false);
    AddParm("WHAT", false, RETDOUBLE, false);
    AddParm("AGTS", false, RETLONGINT, false);
    Lines ts;
    BuildParmNotes(ts, FDFN, TGTDELPHI);
    EXPECT_EQ(ts, (Lines{"{ CDUR -- Average call duration, in seconds.         }",
                         "****************  WHAT not known",
                         "{ AGTS -- Agents assigned, whole agents.             }"}));
}

// Worked numbers: a text of 41 gives 10 + 41 = 51 characters, padded to 52, and " }" makes 54. A
// text of 43 gives 53, already past 52, so it gets no padding and ends at 55. A text of 60 ends at
// 72, kept whole.
TEST_F(Notes, PaddingStopsAtTheBudgetAndLongLinesAreNotCut) {
    // "{ XLEN -- " is 10 characters; the explanation makes up the rest of the line before the end " }".
    struct Case {
        int32_t textLength;
        int32_t lineLength;  // with the line end
    };
    const Case cases[] = {{10, 54}, {41, 54}, {42, 54}, {43, 55}, {46, 58}, {60, 72}};
    for (const Case& c : cases) {
        // Starting each case afresh keeps ElgcLong the only added entry, at FDFN, with XLEN as its
        // only argument.
        InitCatalogue();
        const std::string text(static_cast<size_t>(c.textLength), 'x');
        TPARMSLOT cell{RETDOUBLE};
        // The local cell is the row's slot. The numbers after the kind are digits before and after
        // the point, minimum, maximum, the two steps and the default, in the order the ParmCase
        // columns use.
        AddParmDesc("XLEN", &cell, RETDOUBLE, 5, 0, 0, 1, 1, 1, 0, text);
        AddFunc("ElgcLong", MODELGC, AGMWHAG, USESSHT, RETDOUBLE, "CSLV");
        AddParm("XLEN", false, RETDOUBLE, false);
        Lines ts;
        BuildParmNotes(ts, FDFN, TGTDELPHI);
        ASSERT_EQ(ts.size(), 1u);
        EXPECT_EQ(static_cast<int32_t>(ts[0].size()), c.lineLength) << c.textLength;
        EXPECT_EQ(ts[0].substr(0, 10 + c.textLength), "{ XLEN -- " + text);
        EXPECT_EQ(ts[0].substr(ts[0].size() - 2), " }");
    }
}

// Each case counts the messages from one check. Per the cases, each offending part of a name gives
// one message, and a wrongly spelled later occurrence of a part gives none.
TEST_F(Notes, NameRule) {
    struct Case {
        const char* name;
        int32_t messages;
    };
    const Case cases[] = {
        {"ElgcSlvl", 0},
        {"ElgcSLVL", 1},
        {"ELGCSLVL", 2},       // each part reports on its own
        {"elgcshrkagsl", 3},
        {"ElgcAgslAGSL", 0},   // only the first occurrence of a part is looked at
        {"AGSLAgsl", 1},
        {"Nothing", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        // The hook keeps every message since SetUp, so the count must restart for each name.
        messages.clear();
        CheckNameRule(c.name);
        EXPECT_EQ(static_cast<int32_t>(messages.size()), c.messages) << c.name;
        for (const std::string& m : messages) EXPECT_EQ(m, std::string("Name format error in ") + c.name);
    }
    messages.clear();
    // Every entry of the catalogue itself must pass the rule without a message.
    for (int32_t n = 1; n <= FDFN; ++n) CheckNameRule(FDFTAB[n].FDF_EXTNAME);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
