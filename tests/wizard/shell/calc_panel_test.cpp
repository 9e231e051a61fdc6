// The calculator view: its rows, the run on every input change, the status text, the colours and which
// value boxes keep their text.
//
// Expected numbers are from an independent Erlang C computation (Erlang B recurrence, then
// C = N B / (N - A (1 - B)), service level 1 - C exp(-(N - A) t / s)) at the default traffic of
// 180 s calls, 300 calls in 1,800 s: 30 erlangs, target 20 s.
#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>
#include <cmath>
#include <memory>

#include "calculator/executor.h"
#include "shell/calc_panel.h"
#include "shell/look.h"
#include "shell_fixture.h"

using namespace keln::wiz;

namespace {

// Keeps the text up to the first space, which is the parameter name: "CDUR = Average call
// duration, in seconds." gives "CDUR", and "(CSLV) % service level" gives "(CSLV)", so a result
// row keeps its parentheses.
QString RowName(const QLabel* label) { return label->text().section(' ', 0, 0); }

}  // namespace

// Each test starts from init's fresh catalogue, message log and 468 by 464 panel, and cleanup
// fails it if anything was logged.
class CalcPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::MessageLog> log_;
    // Recreated for every test by init and destroyed in cleanup before the log is read, so
    // messages raised while the panel is torn down still count.
    std::unique_ptr<CalcPanel> panel_;

    // Rows are built first and then one run fills the status and the value boxes, as the panel is
    // driven throughout these tests.
    void Show(const char* name) {
        panel_->BuildInputFields(test::Entry(name));
        panel_->ExecuteAndDisplay();
    }

    // Linear search by row name; null when no input row carries the name, and Type then reports
    // false because qobject_cast of a null pointer yields null.
    QAbstractSpinBox* Field(const QString& name) {
        for (int i = 0; i < panel_->inputCount(); ++i)
            if (RowName(panel_->inputLabel(i)) == name) return panel_->inputField(i);
        return nullptr;
    }

    // Types a value the way the user does: through the field, whose change runs the function.
    bool Type(const QString& name, double value) {
        // Goes through the spin box rather than the parameter slot, so the panel's own change
        // handling starts the run.
        QAbstractSpinBox* f = Field(name);
        // Comma operator: setValue runs and then true is returned. Qt emits valueChanged only when
        // the value actually differs, so typing the current value starts no run.
        if (auto* d = qobject_cast<QDoubleSpinBox*>(f)) return d->setValue(value), true;
        // Integer fields take the value truncated toward zero: "AGTS=35" parsed as 35.0 becomes
        // 35.
        if (auto* i = qobject_cast<QSpinBox*>(f)) return i->setValue(static_cast<int>(value)), true;
        // Row missing, or a field of neither spin box kind.
        return false;
    }

private slots:
    // The catalogue is reset so values typed in one test do not carry into the next through the
    // shared parameter slots. The panel is shown so the geometry checks read laid-out positions.
    void init() {
        test::FreshCatalogue();
        log_ = std::make_unique<test::MessageLog>();
        panel_ = std::make_unique<CalcPanel>();
        panel_->resize(468, 464);
        panel_->show();
    }
    // The panel goes first so that messages logged during its destruction are in what Finish
    // returns; any message at all fails the test.
    void cleanup() {
        panel_.reset();
        const QString messages = test::Finish(log_);
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
    }

    // Inputs are listed in row order. A parenthesised output name is the function's result, and
    // the others are values the function writes.
    void rows_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("outputs");
        // The three traffic parameters that lead every input list below.
        const QStringList traffic{"CDUR", "CRTE", "ITVL"};
        QTest::newRow("measure: result only") << "ElgcSlvl" << traffic + QStringList{"TGTM", "AGTS"}
                                              << QStringList{"(CSLV)"};
        QTest::newRow("routine: result, then ECDE") << "ElgcSvcLevel" << traffic + QStringList{"TGTM", "AGTS"}
                                                    << QStringList{"(CSLV)", "ECDE"};
        QTest::newRow("record: outputs only")
            << "ElgcPerf" << traffic + QStringList{"TGTM", "AGTS"}
            << QStringList{"ELGS", "COFU", "CUTL", "CIMD", "CSLV", "CLTE", "ATME", "DLAY", "QSZE", "ECDE"};
        QTest::newRow("limits: nine inputs, two outputs")
            << "ElgcAgtsSlvlLmts"
            << QStringList{"MNAG", "MXAG", "MNAU", "MXAU"} + traffic + QStringList{"TGPC", "TGTM"}
            << QStringList{"(AGSL)", "RCDE", "ECDE"};
    }
    // Checks the geometry of every row: one shared column, 80 by 21 boxes, a 27 pixel pitch, and
    // labels that end left of the column and sit level with their field.
    void rows() {
        QFETCH(QString, function);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, outputs);
        Show(qPrintable(function));

        // Fields and value boxes share one column: at 250, or right of the longest label where that is longer.
        const int column = panel_->outputCount() > 0 ? panel_->outputBox(0)->geometry().left() : 0;
        QVERIFY(column >= 250);
        QCOMPARE(panel_->inputCount(), inputs.size());
        for (int i = 0; i < inputs.size(); ++i) {
            QCOMPARE(RowName(panel_->inputLabel(i)), inputs[i]);
            const QRect g = panel_->inputField(i)->geometry();
            QCOMPARE(g.size(), QSize(80, 21));
            QCOMPARE(g.left(), column);
            QVERIFY(panel_->inputLabel(i)->geometry().right() < column);
            // Label and field centres may differ by one pixel, allowing for rounding in vertical
            // centring.
            QVERIFY(qAbs(g.center().y() - panel_->inputLabel(i)->geometry().center().y()) <= 1);
            if (i > 0) QCOMPARE(g.top() - panel_->inputField(i - 1)->geometry().top(), 27);
        }
        // The input panel ends one box height below the last row.
        QCOMPARE(panel_->inputPanel()->height(), 20 - 10 + 27 * int(inputs.size()) + 21);

        QCOMPARE(panel_->outputCount(), outputs.size());
        for (int i = 0; i < outputs.size(); ++i) {
            QCOMPARE(RowName(panel_->outputLabel(i)), outputs[i]);
            const QRect g = panel_->outputBox(i)->geometry();
            // Output boxes start 30 pixels down and step by 27: the first at y 30, the second at y
            // 57, each 80 by 21 in the shared column.
            QCOMPARE(g, QRect(column, 20 + 20 + 27 * i - 10, 80, 21));
            QVERIFY(panel_->outputLabel(i)->geometry().right() < column);
        }
    }

    // Each double field takes its range, step and default from the PRMTAB entry found by FindParm
    // and shows no decimals. The label text is the name, " = " and the description; an output
    // label is the parenthesised name followed by its description.
    void fieldsFollowTheParameterTable() {
        Show("ElgcSlvl");
        QCOMPARE(panel_->inputLabel(0)->text(), QString("CDUR = Average call duration, in seconds."));
        QCOMPARE(panel_->outputLabel(0)->text(), QString("(CSLV) % service level"));
        for (const char* name : {"CDUR", "CRTE", "ITVL", "TGTM"}) {
            auto* f = qobject_cast<QDoubleSpinBox*>(Field(name));
            QVERIFY2(f, name);
            const TPARMTYPE& p = PRMTAB[FindParm(name)];
            QCOMPARE(f->decimals(), 0);
            QCOMPARE(f->minimum(), p.PRM_VMN);
            QCOMPARE(f->maximum(), p.PRM_VMX);
            QCOMPARE(f->singleStep(), p.PRM_VINCR);
            QCOMPARE(f->value(), p.PRM_VDFLT);
        }
        auto* agents = qobject_cast<QSpinBox*>(Field("AGTS"));
        QVERIFY(agents);
        // A default of 20 agents against the default 30 erlangs is why the first run reports
        // overload.
        QCOMPARE(agents->value(), 20);
        QCOMPARE(agents->maximum(), int(PRMTAB[FindParm("AGTS")].PRM_VMX));
        QVERIFY(agents->alignment() & Qt::AlignRight);
    }

    // Values are written with two decimals, or none where the parameter shows none, and are
    // compared within 0.05 as the loop in runs allows.
    void runs_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("typed");    // NAME=value, typed in this order
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QStringList>("values");   // per box: "" empty, "*" any text, else a number
        const QColor good = look::kGood, bad = look::kBad;
        // With 30 erlangs offered to 20 agents the queue cannot settle, so no service level
        // exists: the box is empty and red.
        QTest::newRow("30 erlangs on 20 agents: overloaded, the box empty")
            << "ElgcSlvl" << QStringList{} << "Overloaded" << bad << QStringList{""};
        // From the Erlang C computation given at the top of this file, with N = 35 and A = 30.
        QTest::newRow("35 agents: 83.67 %") << "ElgcSlvl" << QStringList{"AGTS=35"} << "OK" << good
                                            << QStringList{"83.67"};
        // The result box is cleared, but the ECDE box still shows the code 2 and takes the same
        // red.
        QTest::newRow("ECDE row alone keeps its text") << "ElgcSvcLevel" << QStringList{} << "Overloaded" << bad
                                                       << QStringList{"", "2"};
        // No traffic and no agents: a status of its own and ECDE 1, again with an empty result.
        QTest::newRow("no calls, no agents") << "ElgcSvcLevel" << QStringList{"CRTE=0", "AGTS=0"} << "Zero-zero"
                                             << bad << QStringList{"", "1"};
        // Solves for agents at the default target, and gives the 35 agents that the previous rows
        // show reaching 83.67 %.
        QTest::newRow("agents for 80 % in 20 s") << "ElgcAgsl" << QStringList{} << "OK" << good
                                                 << QStringList{"35"};
        // Worked values at 35 agents: the first box is the 30 erlangs, and the third is 30 / 35 =
        // 85.71 %. The service level matches the row above, and ECDE is 0. A "*" box is only
        // required to be non-empty.
        QTest::newRow("performance record at 35 agents, all green")
            << "ElgcPerf" << QStringList{"AGTS=35"} << "OK" << good
            << QStringList{"30", "*", "85.71", "71.54", "83.67", "*", "10.24", "*", "1.71", "0"};
        // Overloaded: every computed box is blank and only ECDE shows 2, yet all ten boxes take
        // the red.
        QTest::newRow("performance record overloaded")
            << "ElgcPerf" << QStringList{} << "Overloaded" << bad
            << QStringList{"", "", "", "", "", "", "", "", "", "2"};
        // The placeholder returns -999 and writes no ECDE: reading its slots would show a good run.
        QTest::newRow("placeholder says so") << "ElgcAgtsSlvlLmts" << QStringList{} << "Not implemented" << bad
                                             << QStringList{"", "", ""};
    }
    // Types the listed values in order, each starting a run, then checks the status left by the
    // last run, the colour of every box and each box's text.
    void runs() {
        QFETCH(QString, function);
        QFETCH(QStringList, typed);
        QFETCH(QString, status);
        QFETCH(QColor, colour);
        QFETCH(QStringList, values);
        Show(qPrintable(function));
        // "AGTS=35" splits into the name "AGTS" and the value 35; the entry's own text is the
        // failure message.
        for (const QString& t : typed)
            QVERIFY2(Type(t.section('=', 0, 0), t.section('=', 1).toDouble()), qPrintable(t));

        QCOMPARE(panel_->statusLabel()->text(), status);
        QCOMPARE(panel_->outputCount(), values.size());
        for (int i = 0; i < values.size(); ++i) {
            const QLabel* box = panel_->outputBox(i);
            // Colour is checked on every box, empty ones included, so a run paints all of its
            // boxes.
            QCOMPARE(test::Background(box), colour);
            if (values[i].isEmpty())
                QVERIFY2(box->text().isEmpty(), qPrintable(box->text()));
            else if (values[i] == "*")
                QVERIFY(!box->text().isEmpty());
            else  // shown with the parameter's decimals: within half of the last one shown
                QVERIFY2(std::fabs(box->text().toDouble() - values[i].toDouble()) <= 0.05 + 1e-9,
                         qPrintable(box->text() + " vs " + values[i]));
        }
    }

    // Values typed for one function are stored in the parameter slots, so another function that
    // reads the same parameters shows them when its rows are built.
    void typedValuesLiveInSharedSlots() {
        Show("ElgcSlvl");
        QVERIFY(Type("AGTS", 35));
        QVERIFY(Type("TGTM", 15));
        Show("ElgcLate");  // reads the same TGTM and AGTS slots
        QCOMPARE(qobject_cast<QSpinBox*>(Field("AGTS"))->value(), 35);
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(Field("TGTM"))->value(), 15.0);

        // Building the rows shows a slot rounded to the field's decimals but must not write it back.
        SetParmDouble(FindParm("CDUR"), 180.4);
        Show("ElgcSlvl");
        // The field has 0 decimals, so 180.4 is shown as 180, while the slot keeps 180.4.
        QCOMPARE(qobject_cast<QDoubleSpinBox*>(Field("CDUR"))->value(), 180.0);
        QCOMPARE(GetParmDouble(FindParm("CDUR")), 180.4);
    }

    // The patience field as each abandonment model reads it: Nomek-C's starts at its floor of 10, Erlang A's at
    // 0, the loss system, with its own label. A patience typed for Erlang A stays in the shared slot.
    void patienceFieldFollowsTheModel_data() {
        // Each row gives the function, the minimum expected of the TLCE field and the full label
        // text expected for its row.
        QTest::addColumn<QString>("function");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<QString>("label");
        QTest::newRow("Nomek-C") << "NmkcSlvl" << 10.0 << "TLCE = Average caller tolerance.";
        QTest::newRow("Erlang A") << "ErlaSlvl" << 0.0 << "TLCE = Average caller patience, no floor; 0 is Erlang B.";
        QTest::newRow("Erlang A, shrinkage") << "ErlaShrkWait" << 0.0
                                             << "TLCE = Average caller patience, no floor; 0 is Erlang B.";
    }
    // The minimum differs between models, but the maximum is PRMTAB's for all three.
    void patienceFieldFollowsTheModel() {
        QFETCH(QString, function);
        QFETCH(double, lowest);
        QFETCH(QString, label);
        Show(qPrintable(function));
        auto* f = qobject_cast<QDoubleSpinBox*>(Field("TLCE"));
        QVERIFY(f);
        QCOMPARE(f->minimum(), lowest);
        QCOMPARE(f->maximum(), PRMTAB[FindParm("TLCE")].PRM_VMX);
        for (int i = 0; i < panel_->inputCount(); ++i)
            if (RowName(panel_->inputLabel(i)) == "TLCE") QCOMPARE(panel_->inputLabel(i)->text(), label);
        // Only models with a floor of 0 can take a typed 0, which then reaches the slot unchanged.
        if (lowest == 0) {
            QVERIFY(Type("TLCE", 0));
            QCOMPARE(GetParmDouble(FindParm("TLCE")), 0.0);
        }
    }

    // Picks the lowest entry that IsAvailable rejects; if every entry is available, the test is
    // skipped instead of failing.
    void functionOfAModelNotBuiltSaysSo() {
        int32_t entry = 0;
        for (int32_t n = 1; n <= FDFN && entry == 0; ++n)
            if (!IsAvailable(n)) entry = n;
        if (entry == 0) QSKIP("every model is built into this keln01");
        // Called directly because Show looks functions up by name, and here only the entry number
        // is known.
        panel_->BuildInputFields(entry);
        panel_->ExecuteAndDisplay();
        QCOMPARE(panel_->statusLabel()->text(), QString("Not available in this build of keln01"));
        // The rows are still built for an unavailable function, but its boxes stay empty and
        // white, which is neither the good colour nor the bad one.
        QVERIFY(panel_->outputCount() > 0);
        for (int i = 0; i < panel_->outputCount(); ++i) {
            QVERIFY(panel_->outputBox(i)->text().isEmpty());
            QCOMPARE(test::Background(panel_->outputBox(i)), QColor(Qt::white));
        }
    }

    // Building for entry 0 after a real function must clear every row and the status.
    void noFunctionNoRows() {
        Show("ElgcSlvl");
        panel_->BuildInputFields(0);
        panel_->ExecuteAndDisplay();
        QCOMPARE(panel_->inputCount(), 0);
        QCOMPARE(panel_->outputCount(), 0);
        QVERIFY(panel_->statusLabel()->text().isEmpty());
        // No spin box remains a child of the panel, so the earlier fields were removed and not
        // merely hidden.
        QCOMPARE(panel_->findChildren<QAbstractSpinBox*>().size(), 0);
    }
};

// Supplies main for this test class; the moc include that follows is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(CalcPanelTest)
#include "calc_panel_test.moc"
