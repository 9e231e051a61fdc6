/*
 * Dispatches a keln command line to one of the commands in a fixed table, where each entry holds a
 * name, a run function, a one-line summary and a help text. Run calls RunCommand, which
 * initialises the catalogue once per process, handles the overview and help forms, and looks the
 * command up by exact name. While the command runs, the catalogue's messages are routed to this
 * run's error stream. Run then flushes standard output and turns a failed write into a usage exit,
 * whatever the command returned.
 */
#include "cli.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <vector>

#include "catalogue/catalogue.h"
#include "commands.h"
#include "text.h"

namespace keln::cli {

namespace {

// The run function receives the arguments after the command name, together with the streams, and
// returns the exit status.
struct Command {
    std::string_view name;
    int (*run)(std::span<const std::string>, const Streams&);
    std::string_view summary;
    std::string_view help;
};

// The order of this table is the order of the overview listing and of the candidates DidYouMean
// sees; lookup compares names exactly, letter case included.
const Command kCommands[] = {
    {"list", ListCommand, "list the functions, with model, variant, arguments and description",
     R"txt(usage: keln list [--model M] [--variant V] [--built]

Lists every function of the catalogue, one a line: name, model code, variant, arguments, the result and
outputs after "->", and what it computes.

  --model M     only model M: a model code (Elgc, Elgb, Ebex, Nmkc, Erla, Lqsz, Lwtm) or its short
                name ("Erlang-C"); letter case is ignored
  --variant V   only variant V: whole, frac or shrk
  --built       only the functions this build of keln01 provides; the others are marked
                "[not in this build]"
)txt"},
    {"describe", DescribeCommand, "explain one function: arguments, ranges, defaults, outputs, result",
     R"txt(usage: keln describe NAME

Explains function NAME: its model and variant, every argument with its meaning, range and default test
value, every output, and what the result means, including how it reports an error.
)txt"},
    {"call", CallCommand, "call one function and print its inputs, result, outputs and status",
     R"txt(usage: keln call NAME [ARG=VALUE ...] [--json] [--precise]

Calls function NAME of keln01 once. Arguments not given take the catalogue's default test values and are
marked "(default)". Names are matched ignoring letter case. Values are decimal numbers with a '.' point;
integer arguments (AGTS, MXQZ, ...) must be whole.

Times (CDUR, ITVL, TGTM, TLCE, MXWT) are in seconds unless a unit is written: CDUR=240, CDUR=4m, ITVL=1h.
Percentages (TGPC, TGAB, TGLS, MXAU, MNAU) are on the 0 to 100 scale, with or without '%': TGPC=80 or
TGPC=80%; 0.8 is 0.8 %. UMPH is unaccounted minutes an hour: 30 % shrinkage is UMPH=18.

Warned of, and computed as given (the library decides what it accepts): a bare value far more likely meant
in another unit (ITVL under 60: minutes?; TGPC, MXAU, MNAU or UMPH of 1 or less: a fraction?), a TLCE below
the 10 s the Nomek-C model (Nmkc) raises it to, and a value outside the catalogue's range (Erlang A, Erla,
takes any TLCE from 0).

Prints the result and every output, and the status as the wizard's calculator shows it ("OK",
"Overloaded", "Invalid input", ...). After an error only the error code (and a limit code) keep a value.

  --json        print one JSON object instead:
                {"function":..., "inputs":{...}, "defaults":[...], "result":{"name":..., "value":...} or
                null, "outputs":{...}, "status":{"code":..., "text":...}, "warnings":[...]}
  --precise     print values in full precision instead of the calculator's decimals (JSON always
                carries full precision)

Exit status: 0 status OK, 1 the library reported an error code, 2 usage error or bad input.
)txt"},
    {"batch", BatchCommand, "call one function for every row of a CSV file",
     R"txt(usage: keln batch NAME [FILE|-] [--set ARG=VALUE ...] [--defaults] [--decimal C] [--precise]

Calls function NAME once per row of a CSV file (standard input when FILE is "-" or not given) and writes
CSV to standard output. Fields are separated by commas, or by semicolons or tabs when the first row is;
the output is written with the input's separator and decimal separator. The first row names the columns. A column named like an argument of NAME (letter
case ignored) gives its value for each row; --set gives one value for every row. An argument that is
neither a column nor --set is an error, unless --defaults asks for the catalogue's test values. Every
other column (an interval label, say) passes through unchanged. Columns named like NAME's result, its
outputs or STATUS are replaced by the new values.

Each output row holds the passed-through columns, the inputs, the result, the outputs and STATUS (the
calculator's status text). After an error status only the error code (and a limit code) keep a value.

Values follow the rules of "keln call" (units, warnings). A row with a bad value, the wrong number of
fields or malformed quoting, or one beyond the size limit, is reported on standard error with its line
and column and left out; the run goes on. A value written like a thousands group (a thousands separator,
or decimals?) is such a bad value: 1,200 where the decimal separator is '.', 1.200 where it is ',', and
either in a column of calls or agents. A read error stops the run, and so do rows
separated otherwise than the header and a value with the other decimal separator: every row after them
would be refused alike. Input is read as a stream, so files of any length run in constant memory. When
standard error is a terminal, long runs show a progress line.

  --set ARG=VALUE  the value of argument ARG for every row (repeatable)
  --defaults       the catalogue's test value for every argument that is neither a column nor --set
  --decimal C      the file's decimal separator, '.' or ','; default ',' when its fields are separated
                   by semicolons, else '.'
  --precise        write values in full precision instead of the calculator's decimals

Exit status: 0 every row OK, 1 the library reported an error code for some row, 2 some rows were refused
or the command could not start.
)txt"},
    {"code", CodeCommand, "print the Excel, Visual Basic, Pascal or Python text for a function",
     R"txt(usage: keln code NAME --target excel|vb|pascal|python
       keln code --all --target vb|pascal

Prints what the wizard's code view shows for function NAME: the declaration (Visual Basic and Pascal), a
blank line, the formula or sample call, a blank line, and the parameter notes. For Python (the package
keln) the import, a call with the catalogue's test values, and the notes of the arguments and outputs.

With --all, prints a whole declaration module (a Visual Basic module or a Pascal unit) with every function
this build of keln01 provides.
)txt"},
    {"version", VersionCommand, "print the library's version and change level",
     R"txt(usage: keln version

Prints the version and change level that keln01 reports, e.g. "keln01 8.00, change level 507".
)txt"},
    {"plan", PlanCommand, "a day's staffing plan from a forecast: agents per interval and the day's summary",
     PlanHelp()},
    {"sweep", SweepCommand, "a what-if table of one function over a range of one argument", SweepHelp()},
};

// Printed before the command list; kTrailer is printed after it.
constexpr std::string_view kOverview = R"txt(usage: keln COMMAND [ARGUMENTS]

Call-centre staffing calculations (Erlang C and the other queueing models of keln01) from the shell.

Commands:
)txt";

constexpr std::string_view kTrailer = R"txt(
Run "keln COMMAND --help" for the arguments and options of a command.
Exit status: 0 success, 1 the library reported an error code, 2 usage error, bad input or output that
could not be written.
)txt";

// Each name is padded to 10 columns so the summaries line up; resize would also cut a name longer
// than 10 characters to 10.
void PrintOverview(std::ostream& os) {
    os << kOverview;
    for (const Command& c : kCommands) {
        std::string name(c.name);
        name.resize(10, ' ');
        os << "  " << name << c.summary << '\n';
    }
    os << kTrailer;
}

// Only arguments before a "--" count, so a "--help" after "--" is left to the command as a
// positional argument.
bool WantsHelp(std::span<const std::string> args) {
    for (const std::string& a : args) {
        if (a == "--") return false;
        if (a == "-h" || a == "--help") return true;
    }
    return false;
}

// Declared here so that Run, which calls it, can be defined before it.
int RunCommand(std::span<const std::string> args, const Streams& io);

}  // namespace

// Every command, help text included, ends here: output that did not reach its reader is a failure, whatever
// the command thought of its work.
int Run(std::span<const std::string> args, const Streams& io) {
    // The status is kept, and only a failed stream state after the flush overrides it.
    int status = RunCommand(args, io);
    io.out.flush();
    if (io.out) return status;
    io.err << "keln: cannot write to standard output\n";
    return kExitUsage;
}

namespace {

int RunCommand(std::span<const std::string> args, const Streams& io) {
    // The static's initialiser calls InitCatalogue on the first call only, even when Run is used
    // repeatedly in one process as the tests do; the comma expression gives the bool a value to
    // hold.
    static const bool catalogue_ready = (wiz::InitCatalogue(), true);
    (void)catalogue_ready;

    // No command at all is a usage error, and the overview goes to the error stream.
    if (args.empty()) {
        PrintOverview(io.err);
        return kExitUsage;
    }
    std::string_view name = args[0];
    bool help_only = false;  // "keln help COMMAND"
    // "help" on its own behaves like --help, printing the overview to standard output with a
    // success exit.
    if (name == "-h" || name == "--help" || (name == "help" && args.size() == 1)) {
        PrintOverview(io.out);
        return kExitOk;
    }
    if (name == "help") {
        // args[1] exists here, because "help" with no further argument was handled above.
        name = args[1];
        help_only = true;
    }
    // "keln --version" runs the version command.
    if (name == "--version") name = "version";
    const Command* command = nullptr;
    std::vector<std::string_view> names;
    for (const Command& c : kCommands) {
        names.push_back(c.name);
        if (c.name == name) command = &c;
    }
    // DidYouMean draws its suggestion from the names of every command in the table.
    if (!command)
        return UsageError(io, "unknown command " + Quote(name) + DidYouMean(name, names) +
                                  " (keln --help lists them)");
    std::span<const std::string> rest = args.subspan(1);
    // Either "keln help X" or a -h/--help among X's arguments prints X's help without running it.
    if (help_only || WantsHelp(rest)) {
        io.out << command->help;
        return kExitOk;
    }
    // Developer-level messages of the catalogue and code generators go where this run's messages go.
    wiz::MessageHook previous = wiz::SetMessageHook([&io](const std::string& text) { io.err << "keln: " << text << '\n'; });
    int status = command->run(rest, io);
    wiz::SetMessageHook(previous);
    return status;
}

}  // namespace

}  // namespace keln::cli
