// The main window: its start-up state, the model menu, variant and target buttons, the function pages and
// their radio buttons, the code view and its Copy buttons.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "calculator/calculator.h"
#include "shell/calc_panel.h"
#include "shell/code_page.h"
#include "shell/function_area.h"
#include "shell/look.h"
#include "shell/main_window.h"
#include "shell_fixture.h"

using namespace keln::wiz;

// Takes the place of the desktop's viewer for file addresses.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Each address handed to open, in the order received.
    QList<QUrl> urls;
public slots:
    // Found by name: the "open" passed to QDesktopServices::setUrlHandler must match this slot's
    // name.
    void open(const QUrl& url) { urls << url; }
};

// Each test gets a freshly built and exposed MainWindow with fixed program information, and fails
// if anything was logged by the end.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::MessageLog> log_;
    std::unique_ptr<MainWindow> w_;

    // Matches the whole action text, mnemonic ampersand included, so callers pass "&Overflow on
    // Timeout"; returns null if no item matches.
    QAction* MenuItem(const QString& text) {
        for (QAction* a : w_->modelActions())
            if (a->text() == text) return a;
        return nullptr;
    }
    // Clicks 8 pixels in from the button's left edge, half way down, the way a user would, so the
    // selection goes through the button's own signals.
    void Click(const char* function) {
        QRadioButton* b = w_->functionArea()->button(test::Entry(function));
        QVERIFY2(b, function);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // Gathers checked buttons from both button lists, 1 and 2, of one page; a single-element
    // result means one checked button across the whole page.
    QList<QRadioButton*> Checked(int model_index, int variant) {
        QList<QRadioButton*> on;
        const FunctionArea::Page& p = w_->functionArea()->page(model_index, variant);
        for (int k = 1; k <= 2; ++k)
            for (QRadioButton* b : p.buttons[k])
                if (b->isChecked()) on << b;
        return on;
    }
    // Plain text of one code view box.
    QString Box(CodePage::Box b) { return w_->codePage()->box(b)->toPlainText(); }

private slots:
    // The title is built from this info: major version 8 appears as "8.00" and change level 508 as
    // "Build 508".
    void init() {
        test::FreshCatalogue();
        log_ = std::make_unique<test::MessageLog>();
        TPROGINFO info;
        info.PRG_NAME = "Keln Wizard";
        info.PRG_VERMAJOR = 8;
        info.PRG_CHANGELEVEL = 508;
        w_ = std::make_unique<MainWindow>(info);
        w_->show();
        // Waits until the window is exposed, so sizes and visibility checked later are final.
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    }
    void cleanup() {
        w_.reset();
        const QString messages = test::Finish(log_);
        QVERIFY2(messages.isEmpty(), qPrintable(messages));
    }

    // Defaults at start: model GC, variant 1, target 1, function ElgcAgsl checked on page 1,1, and
    // the code page shown.
    void startUpState() {
        QCOMPARE(w_->windowTitle(), QString("Keln Wizard - Version 8.00, Build 508"));
        QCOMPARE(w_->currentModel(), MODELGC);
        QCOMPARE(w_->modelTitle()->text(), QString("Basic Queued Calls (Erlang-C)"));
        QCOMPARE(w_->currentVariant(), 1);
        QVERIFY(w_->variantButton(1)->isChecked());
        QCOMPARE(w_->target(), TGTEXCEL);
        QVERIFY(w_->targetButton(1)->isChecked());
        QCOMPARE(w_->currentFunction(), test::Entry("ElgcAgsl"));
        QCOMPARE(Checked(1, 1), QList<QRadioButton*>{w_->functionArea()->button(test::Entry("ElgcAgsl"))});
        QCOMPARE(w_->displayArea()->currentWidget(), static_cast<QWidget*>(w_->codePage()));

        // The call lists ElgcAgsl's five inputs in row order.
        QCOMPARE(Box(CodePage::kCall), QString("=ElgcAgsl(CDUR,CRTE,ITVL,TGPC,TGTM)"));
        QCOMPARE(w_->codePage()->box(CodePage::kNotes)->blockCount(), 5);
        QPlainTextEdit* def = w_->codePage()->box(CodePage::kDefinition);
        // For target 1 the definition box is empty and disabled, and its disabled base colour is
        // grey.
        QVERIFY(def->toPlainText().isEmpty());
        QVERIFY(!def->isEnabled());
        QCOMPARE(def->palette().color(QPalette::Disabled, QPalette::Base), QColor(221, 221, 221));  // 14540253

        // The tallest function page (Nomek-C, whole agents) needs the 32 pixels below the design's 532.
        QCOMPARE(w_->size(), QSize(844, 564));
        // The top bar's fixed height.
        QCOMPARE(w_->topBar()->height(), 68);
        // The design's 376, or what the widest caption needs in the font that stands in for Tahoma.
        QVERIFY(w_->functionArea()->width() >= 376);
        QCOMPARE(test::Background(w_->topBar()), QColor(239, 239, 239));  // 15724527
        // Rows are built even while a code view is shown.
        QCOMPARE(w_->calcPanel()->inputCount(), 5);
    }

    // Item order differs from the model indices that the items carry as data, so pages are looked
    // up by data and never by position.
    void modelMenu() {
        const QStringList texts{"Basic Queued Calls (Erlang-&C)", "Basic Lost Calls (Erlang-&B)",
                                "Basic Retry (ErlangB E&xtended)", "Abandoned Calls (&Nomek-C)",
                                "Abandoned Calls (Erlang &A)", "&Limited Queue Size", "&Overflow on Timeout",
                                "Advanced &Retry Analysis"};
        // Erlang A came last to the model list (index 11) but stands beside the model it makes exact.
        const QList<int> tags{1, 4, 5, 6, 11, 7, 8, 9};
        const QList<QAction*> items = w_->modelActions();
        QCOMPARE(items.size(), 8);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(items[i]->text(), texts[i]);
            QCOMPARE(items[i]->data().toInt(), tags[i]);
        }
        // After each pick, emitting aboutToShow runs the menu's refresh without opening it; only
        // the picked item then has an icon. The last pick, index 3, is Nomek-C, hence the title.
        for (int pick : {0, 4, 3}) {
            items[pick]->trigger();
            emit w_->modelMenu()->aboutToShow();
            for (int i = 0; i < 8; ++i) QCOMPARE(!items[i]->icon().isNull(), i == pick);
        }
        QCOMPARE(w_->modelTitle()->text(), QString("Abandoned Calls (Nomek-C)"));
    }

    // Each variant page keeps its own selection: variant 1 keeps ElgcSlvl, variant 2 first shows
    // its default ElgcFracAgsl and then keeps ElgcFracLate, and variant 3 shows its default
    // ElgcShrkAgsl.
    void eachPageKeepsItsFunction() {
        Click("ElgcSlvl");
        w_->variantButton(2)->click();
        QCOMPARE(w_->currentFunction(), test::Entry("ElgcFracAgsl"));
        Click("ElgcFracLate");
        w_->variantButton(3)->click();
        QCOMPARE(w_->currentFunction(), test::Entry("ElgcShrkAgsl"));
        QVERIFY(w_->variantButton(3)->isChecked());
        QVERIFY(!w_->variantButton(2)->isChecked());
        w_->variantButton(1)->click();
        QCOMPARE(w_->currentFunction(), test::Entry("ElgcSlvl"));
        w_->variantButton(2)->click();
        QCOMPARE(w_->currentFunction(), test::Entry("ElgcFracLate"));
        // Another model and back: the model shown changes, the pages keep their choice.
        MenuItem("&Overflow on Timeout")->trigger();
        QCOMPARE(w_->currentVariant(), 2);
        QVERIFY(w_->currentFunction() != test::Entry("ElgcFracLate"));
        MenuItem("Basic Queued Calls (Erlang-&C)")->trigger();
        QCOMPARE(w_->currentFunction(), test::Entry("ElgcFracLate"));
    }

    // Pairs cover both lists of a page and one list alone, for example ElgcSlvl from the
    // spreadsheet list followed by ElgcPerf from the programming list.
    void oneCheckedButtonPerPage_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("spreadsheet, then programming") << 1 << "ElgcSlvl" << "ElgcPerf";
        QTest::newRow("programming, then spreadsheet") << 1 << "ElgcSvcLevel" << "ElgcUtil";
        QTest::newRow("within programming") << 2 << "ElgcFracPerf" << "ElgcFracSvcLevel";
        QTest::newRow("shrinkage page") << 3 << "ElgcShrkImed" << "ElgcShrkAgtsSlvl";
    }
    // The two button lists of a page act as one exclusive set: after two clicks only the second
    // button is checked, and it is the current function.
    void oneCheckedButtonPerPage() {
        QFETCH(int, variant);
        QFETCH(QString, first);
        QFETCH(QString, second);
        w_->variantButton(variant)->click();
        Click(qPrintable(first));
        Click(qPrintable(second));
        QRadioButton* last = w_->functionArea()->button(test::Entry(qPrintable(second)));
        QCOMPARE(Checked(1, variant), QList<QRadioButton*>{last});
        QCOMPARE(w_->currentFunction(), test::Entry(qPrintable(second)));
        // Other pages are untouched: each still has its first function checked.
        for (int j = 1; j <= 3; ++j)
            if (j != variant) QCOMPARE(Checked(1, j).size(), 1);
    }

    // Every row picks a model by menu text and a variant, then gives the expected title and the
    // expected button count for each list.
    void functionPages_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("spreadsheet");
        QTest::addColumn<int>("programming");
        // Counts from the export table: spreadsheet functions take only values, programming ones write
        // outputs through references.
        QTest::newRow("Erlang C, whole") << "Basic Queued Calls (Erlang-&C)" << 1
                                         << "Basic Queued Calls (Erlang-C)" << 10 << 4;
        QTest::newRow("timeout, whole") << "&Overflow on Timeout" << 1 << "Overflow on Timeout" << 10 << 5;
        QTest::newRow("Nomek-C, whole: the tallest page") << "Abandoned Calls (&Nomek-C)" << 1
                                                          << "Abandoned Calls (Nomek-C)" << 13 << 7;
        QTest::newRow("Erlang B, shrinkage") << "Basic Lost Calls (Erlang-&B)" << 3
                                             << "Basic Lost Calls (Erlang-B)" << 4 << 3;
        QTest::newRow("Nomek-C, shrinkage: the longest captions") << "Abandoned Calls (&Nomek-C)" << 3
                                                                  << "Abandoned Calls (Nomek-C)" << 12 << 7;
        // Nomek-C's functions and Wait, the mean wait of every caller, in each variant.
        QTest::newRow("Erlang A, whole") << "Abandoned Calls (Erlang &A)" << 1 << "Abandoned Calls (Erlang A)" << 13
                                         << 7;
        QTest::newRow("Erlang A, fractional") << "Abandoned Calls (Erlang &A)" << 2 << "Abandoned Calls (Erlang A)"
                                              << 13 << 7;
        QTest::newRow("Erlang A, shrinkage") << "Abandoned Calls (Erlang &A)" << 3 << "Abandoned Calls (Erlang A)"
                                             << 13 << 7;
    }
    // Checks the counts, heights and geometry of each page, the caption format, and that no
    // caption is clipped.
    void functionPages() {
        QFETCH(QString, item);
        QFETCH(int, variant);
        QFETCH(QString, title);
        QFETCH(int, spreadsheet);
        QFETCH(int, programming);
        QAction* a = MenuItem(item);
        QVERIFY(a);
        a->trigger();
        w_->variantButton(variant)->click();
        QCOMPARE(w_->modelTitle()->text(), title);
        // The page is keyed by the model index the action carries, not by its position in the
        // menu.
        const FunctionArea::Page& p = w_->functionArea()->page(a->data().toInt(), variant);
        QVERIFY(p.widget->isVisible());
        QCOMPARE(int(p.buttons[1].size()), spreadsheet);
        QCOMPARE(int(p.buttons[2].size()), programming);
        // The spreadsheet body is exactly one 21 pixel row taller than its buttons: 10 functions
        // give 231. The programming body may be taller.
        QCOMPARE(p.body[1]->height(), (spreadsheet + 1) * 21);
        QVERIFY(p.body[2]->height() >= (programming + 1) * 21);
        const int area = w_->functionArea()->width();
        for (int k = 1; k <= 2; ++k)
            for (int c = 0; c < int(p.buttons[k].size()); ++c) {
                QRadioButton* b = p.buttons[k][c];
                // Button c sits at x 6 and y c * 21 + 9, 17 high and 16 narrower than the area;
                // the third button, c = 2, is at y 51.
                QCOMPARE(b->geometry(), QRect(6, c * 21 + 9, area - 16, 17));
                QVERIFY2(b->isVisible() && p.body[k]->rect().contains(b->geometry()), qPrintable(b->text()));
                QVERIFY(b->text().startsWith(b->objectName() + " - "));
                QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable("clipped: " + b->text()));
            }
        // The first function of a page is its selection until the user picks another.
        QCOMPARE(w_->currentFunction(), p.buttons[1][0]->property("tag").toInt());
    }

    // In the calculator at the window's default size and at a larger one, the function of each model with the
    // most inputs and outputs, and the one with the longest label: every label and field lies in the view, or
    // comes into it by scrolling, and no label is cut short or runs under its field.
    void everyFieldInViewOrReachable_data() {
        QTest::addColumn<int>("model");  // model index, as the model menu's items carry it
        QTest::addColumn<QString>("function");
        QTest::addColumn<QSize>("size");
        test::FreshCatalogue();
        // For each model, finds the entry with the most rows and the entry with the longest label.
        // The strict comparisons keep the earlier entry on a tie.
        for (int model = 1; model <= NUMQUEUEMODELS; ++model) {
            int32_t most_rows = 0, longest_label = 0;
            std::size_t rows = 0, label = 0;
            for (int32_t n = 1; n <= FDFN; ++n) {
                if (FDFTAB[n].FDF_MODINDX != model) continue;
                const CalcLayout l = BuildCalcLayout(n);
                if (l.inputs.size() + l.outputs.size() > rows) most_rows = n, rows = l.inputs.size() + l.outputs.size();
                for (const CalcInput& in : l.inputs)
                    if (in.label.size() > label) longest_label = n, label = in.label.size();
                for (const CalcOutput& out : l.outputs)
                    if (out.label.size() > label) longest_label = n, label = out.label.size();
            }
            // A model with no functions adds no rows.
            if (most_rows == 0) continue;  // a model without functions
            for (int32_t entry : {most_rows, longest_label}) {
                if (entry == longest_label && longest_label == most_rows) break;
                const QString name = QString::fromStdString(FDFTAB[entry].FDF_EXTNAME);
                // Each chosen function is tried at the window's default size and at 1280 by 900.
                for (const QSize& size : {QSize(844, 564), QSize(1280, 900)})
                    QTest::addRow("%s at %dx%d", qPrintable(name), size.width(), size.height())
                        << model << name << size;
            }
        }
    }
    // Selects the model, the function's variant and the function, opens the calculator view with
    // tag 9, resizes, and checks that every label and field is reachable.
    void everyFieldInViewOrReachable() {
        QFETCH(int, model);
        QFETCH(QString, function);
        QFETCH(QSize, size);
        for (QAction* a : w_->modelActions())
            if (a->data().toInt() == model) a->trigger();
        const int32_t entry = test::Entry(qPrintable(function));
        w_->variantButton(FDFTAB[entry].FDF_BASEFRACSHRK)->click();
        Click(qPrintable(function));
        w_->SelectView(9);
        w_->resize(size);
        // Resizing may settle later, so the size is polled until it matches.
        QTRY_COMPARE(w_->size(), size);
        QCOMPARE(w_->currentFunction(), entry);

        CalcPanel* calc = w_->calcPanel();
        QScrollArea* scroll = calc->scrollArea();
        const QRect window = w_->rect();
        // The whole scroll viewport must lie inside the window.
        QVERIFY(window.contains(QRect(scroll->viewport()->mapTo(w_.get(), QPoint(0, 0)), scroll->viewport()->size())));
        const CalcLayout layout = BuildCalcLayout(entry);
        QCOMPARE(calc->inputCount(), int(layout.inputs.size()));
        QCOMPARE(calc->outputCount(), int(layout.outputs.size()));
        using Row = std::pair<QLabel*, QWidget*>;
        QList<Row> rows;
        for (int i = 0; i < calc->inputCount(); ++i) rows << Row{calc->inputLabel(i), calc->inputField(i)};
        for (int i = 0; i < calc->outputCount(); ++i) rows << Row{calc->outputLabel(i), calc->outputBox(i)};
        // Per row: the label is not cut, ends left of its field, is visible and inside its parent,
        // and lies wholly in the viewport after ensureWidgetVisible with zero margins.
        for (const auto& [label, field] : rows) {
            const QString what = label->text();
            QVERIFY2(label->sizeHint().width() <= label->width() && label->sizeHint().height() <= label->height(),
                     qPrintable("cut short: " + what));
            QVERIFY2(label->geometry().right() < field->geometry().left(), qPrintable("under its field: " + what));
            for (QWidget* w : {static_cast<QWidget*>(label), field}) {
                QVERIFY2(w->isVisibleTo(w_.get()), qPrintable("hidden: " + what));
                QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable("cut by its panel: " + what));
                scroll->ensureWidgetVisible(w, 0, 0);
                const QRect in_view(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
                QVERIFY2(scroll->viewport()->rect().contains(in_view), qPrintable("out of reach: " + what));
            }
        }
        // The status is always in view, its words whole.
        QLabel* status = calc->statusLabel();
        // The status lies inside the window, and the height it needs at its width fits, so wrapped
        // words are not cut.
        QVERIFY(window.contains(QRect(status->mapTo(w_.get(), QPoint(0, 0)), status->size())));
        QVERIFY2(status->heightForWidth(status->width()) <= status->height(), qPrintable(status->text()));
    }

    // This model has no function: the current function is 0, the calculator shows no rows and a
    // heading without a function name, and the code boxes stay empty in views 2 and 1.
    void advancedRetryHasNoFunction() {
        w_->SelectView(9);
        MenuItem("Advanced &Retry Analysis")->trigger();
        QCOMPARE(w_->currentFunction(), 0);
        QCOMPARE(w_->modelTitle()->text(), QString("Advanced Retry Analysis"));
        QCOMPARE(w_->calcPanel()->inputCount(), 0);
        QCOMPARE(w_->calcPanel()->outputCount(), 0);
        QVERIFY(w_->calcPanel()->statusLabel()->text().isEmpty());
        QCOMPARE(w_->calcPanel()->inputHeading()->text(), QString("Input values for testing"));
        for (int tag : {2, 1}) {
            w_->SelectView(tag);
            for (auto b : {CodePage::kDefinition, CodePage::kCall, CodePage::kNotes})
                QVERIFY2(Box(b).isEmpty(), qPrintable(Box(b)));
        }
    }

    // The tag is the button's id, target is the enum that SelectView sets, and calc says whether
    // the calculator replaces the code page.
    void views_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("calc");
        QTest::addColumn<bool>("definition");  // a declaration is shown, in an enabled white box
        QTest::newRow("Excel") << 1 << int(TGTEXCEL) << false << false;
        QTest::newRow("VB") << 2 << int(TGTVB) << false << true;
        QTest::newRow("Pascal") << 3 << int(TGTDELPHI) << false << true;
        QTest::newRow("Calc") << 9 << int(TGTCALC) << true << false;
    }
    // Uses ElgcSvcLevel at the default 20 agents, so the calculator reports overload.
    void views() {
        QFETCH(int, tag);
        QFETCH(int, target);
        QFETCH(bool, calc);
        QFETCH(bool, definition);
        Click("ElgcSvcLevel");
        w_->targetButton(tag)->click();
        QCOMPARE(int(w_->target()), target);
        // Target buttons are exclusive: only the clicked one is checked.
        for (int t : {1, 2, 3, 9}) QCOMPARE(w_->targetButton(t)->isChecked(), t == tag);
        QCOMPARE(w_->displayArea()->currentWidget(),
                 calc ? static_cast<QWidget*>(w_->calcPanel()) : static_cast<QWidget*>(w_->codePage()));
        if (calc) {
            QCOMPARE(w_->calcPanel()->inputHeading()->text(), QString("Input values for testing ElgcSvcLevel"));
            QCOMPARE(w_->calcPanel()->outputHeading()->text(), QString("Results from ElgcSvcLevel"));
            QCOMPARE(w_->calcPanel()->statusLabel()->text(), QString("Overloaded"));
            return;
        }
        QPlainTextEdit* def = w_->codePage()->box(CodePage::kDefinition);
        QCOMPARE(def->isEnabled(), definition);
        // An enabled definition box has a white base; a disabled one has the grey of 221, 221,
        // 221.
        QCOMPARE(def->palette().color(QPalette::Base), definition ? QColor(Qt::white) : QColor(221, 221, 221));
        QCOMPARE(def->toPlainText().contains("ElgcSvcLevel"), definition);
        QVERIFY(Box(CodePage::kCall).contains("ElgcSvcLevel"));
        QVERIFY(Box(CodePage::kNotes).contains("ECDE"));
        // A tag no button has changes nothing.
        w_->SelectView(7);
        QCOMPARE(int(w_->target()), target);
    }

    void copyPutsTheBoxOnTheClipboard_data() {
        QTest::addColumn<int>("box");
        QTest::newRow("definition") << int(CodePage::kDefinition);
        QTest::newRow("call") << int(CodePage::kCall);
        QTest::newRow("notes") << int(CodePage::kNotes);
    }
    // Shows view 3, puts "before" on the clipboard, copies one box, and checks that the clipboard
    // now holds that box's text and that focus has moved to the box.
    void copyPutsTheBoxOnTheClipboard() {
        QFETCH(int, box);
        const auto b = static_cast<CodePage::Box>(box);
        w_->SelectView(3);
        QApplication::clipboard()->setText("before");
        // The window is made active before copying so the focus check reads this window's focus
        // widget.
        w_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        w_->codePage()->copyButton(b)->click();
        const QString text = Box(b);
        QVERIFY(!text.isEmpty());
        QCOMPARE(QApplication::clipboard()->text(), text);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w_->codePage()->box(b)));
    }

    // Resizes the code page and checks how the three boxes split the height and which scroll bars
    // they use.
    void codeBoxesShareThePage() {
        QPlainTextEdit* def = w_->codePage()->box(CodePage::kDefinition);
        QPlainTextEdit* call = w_->codePage()->box(CodePage::kCall);
        QPlainTextEdit* notes = w_->codePage()->box(CodePage::kNotes);
        // 3 * 20 + 301 = 361 pixels: the three 20 pixel headings leave 301, a third of which,
        // rounded down, is 100.
        w_->codePage()->resize(468, 3 * 20 + 301);
        // A third each of what the headings leave, rounded down; the notes take the rest.
        QCOMPARE(def->height(), 100);
        QCOMPARE(call->height(), 100);
        QCOMPARE(notes->height(), 101);
        QCOMPARE(notes->geometry().bottom(), w_->codePage()->height() - 1);
        QCOMPARE(def->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(def->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    // Chooses ElgcPerf while the code page is shown; the calculator already has its ten output
    // rows and, once shown, its heading and the overload status.
    void functionChangeInCodeViewReachesTheCalculator() {
        Click("ElgcPerf");
        QCOMPARE(w_->calcPanel()->outputCount(), 10);
        w_->targetButton(9)->click();
        QCOMPARE(w_->calcPanel()->inputHeading()->text(), QString("Input values for testing ElgcPerf"));
        QCOMPARE(w_->calcPanel()->statusLabel()->text(), QString("Overloaded"));
    }

    // Help opens the guide where it finds it; where it finds none, it says where it looked, without
    // stopping the wizard.
    void helpOpensTheGuideOrSaysWhereItLooked_data() {
        QTest::addColumn<bool>("guide");  // a kelnug.pdf in the current folder
        QTest::newRow("the guide in the current folder") << true;
        QTest::newRow("no guide anywhere") << false;
    }
    // Runs Help from inside a temporary folder, with or without a guide there, while a recorder
    // stands in for the viewer of file addresses.
    void helpOpensTheGuideOrSaysWhereItLooked() {
        QFETCH(bool, guide);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdf = QDir(folder.path()).filePath("kelnug.pdf");
        if (guide) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A PDF header so the guide file is not empty.
            file.write("%PDF-1.4\n");
        }
        const QString before = QDir::currentPath();
        // The current folder is one of the places searched, so the temporary folder is made
        // current, and restored before anything is checked.
        QVERIFY(QDir::setCurrent(folder.path()));
        UrlRecorder viewer;
        QDesktopServices::setUrlHandler("file", &viewer, "open");
        w_->helpButton()->click();
        QDesktopServices::unsetUrlHandler("file");
        QDir::setCurrent(before);

        auto* message = w_->findChild<QMessageBox*>("userGuideMessage");
        if (guide) {
            // The canonical path is compared because the temporary folder's path may differ from
            // its resolved form.
            QCOMPARE(viewer.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(pdf).canonicalFilePath())});
            QVERIFY(!message);
            return;
        }
        QVERIFY(viewer.urls.isEmpty());
        QVERIFY(message);
        QVERIFY(message->isVisible());
        const QString text = message->text();
        // Four places must be named: beside the program, its docs subfolder, ../share/doc/keln,
        // and the current folder.
        const QDir program(QCoreApplication::applicationDirPath());
        for (const QString& place : {program.filePath("kelnug.pdf"), program.filePath("docs/kelnug.pdf"),
                                     QDir::cleanPath(program.filePath("../share/doc/keln/kelnug.pdf")),
                                     QDir(QFileInfo(folder.path()).canonicalFilePath()).filePath("kelnug.pdf")})
            QVERIFY2(text.contains(place), qPrintable(place + " not in: " + text));
        // The message box is still open, so it is closed here.
        message->close();
    }

    // The legend samples show the good and bad colours as the colours used for results.
    void legendShowsTheColours() {
        QCOMPARE(test::Background(w_->calcPanel()->goodSample()), QColor(127, 255, 127));
        QCOMPARE(test::Background(w_->calcPanel()->badSample()), QColor(255, 127, 127));
    }
};

// Supplies main for this test class; the moc include that follows is needed for the Q_OBJECT
// classes declared in this file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
