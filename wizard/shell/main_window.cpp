/*
 * Builds the main window: a top bar with the model title and menu, the variant and target buttons
 * and Help, the function area on the left, and on the right a stack holding the calculator and the
 * code page. The window keeps the current model, variant, function and target. Each user choice
 * changes one of them and then refreshes, through SetCurrentFunction from the function area's
 * selection, or through Display for a target. SetCurrentFunction rebuilds the calculator's fields
 * before DisplayFunctionInfo and ExecuteAndDisplay, so the rows exist before they are filled and
 * run.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "catalogue/captions.h"
#include "shell/calc_panel.h"
#include "shell/code_page.h"
#include "shell/function_area.h"
#include "shell/look.h"
#include "shell/user_guide.h"

namespace keln::wiz {

namespace {

// Initial size passed to resize; the top bar's fixed height comes out of the height.
constexpr int kClientWidth = 844;
constexpr int kClientHeight = 532;
constexpr int kTopBarHeight = 68;
// Least width of the function area, which may come out wider to fit its captions.
constexpr int kFunctionAreaWidth = 376;

struct ModelItem {
    const char* text;
    int index;  // model index: the model's ordinal + 1
};
// Menu order is not model index order, and not every index has an item; & marks each text's
// shortcut letter.
const ModelItem kModelItems[] = {
    {"Basic Queued Calls (Erlang-&C)", 1}, {"Basic Lost Calls (Erlang-&B)", 4},
    {"Basic Retry (ErlangB E&xtended)", 5}, {"Abandoned Calls (&Nomek-C)", 6},
    {"Abandoned Calls (Erlang &A)", 11},    {"&Limited Queue Size", 7},
    {"&Overflow on Timeout", 8},            {"Advanced &Retry Analysis", 9},
};

// The pointer that marks the current model in the menu.
QIcon PointerIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(3, 3);
    arrow.lineTo(13, 8);
    arrow.lineTo(3, 13);
    arrow.closeSubpath();
    p.fillPath(arrow, look::kNavy);
    return QIcon(pm);
}

// The program picture: a headset-blue disc with the letter K.
QPixmap ProgramPicture() {
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(look::kTitleBlue);
    p.setPen(QPen(look::kNavy, 2));
    p.drawEllipse(3, 3, 42, 42);
    p.setFont(look::PixelFont(look::Family::TimesNewRoman, 30, true));
    p.drawText(QRect(0, 0, 48, 48), Qt::AlignCenter, "K");
    return pm;
}

QToolButton* ToolButton(const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setAutoRaise(false);
    return b;
}

}  // namespace

// pointer_ is built once here and used again by MarkCurrentModel each time the menu opens.
MainWindow::MainWindow(const TPROGINFO& info, QWidget* parent) : QWidget(parent), pointer_(PointerIcon()) {
    setObjectName("mainWindow");
    setWindowTitle(QString::fromStdString(WindowCaption(info)));
    resize(kClientWidth, kClientHeight);
    BuildTopBar();

    functions_ = new FunctionArea(kFunctionAreaWidth, this);
    // The area has already stored the clicked button as its page's selection, so
    // SetCurrentFunction reads back this same entry.
    connect(functions_, &FunctionArea::functionClicked, this, [this](int32_t entry) {
        current_function_ = entry;
        SetCurrentFunction();
    });

    display_ = new QStackedWidget(this);
    display_->setObjectName("displayArea");
    // Display picks the page by widget, so the order of the two pages on the stack does not
    // matter.
    calc_ = new CalcPanel(display_);
    code_ = new CodePage(display_);
    display_->addWidget(calc_);
    display_->addWidget(code_);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(functions_);
    body->addWidget(display_, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(top_bar_);
    column->addLayout(body, 1);

    // Start state: variant 1, model index 1 and target tag 1, which SelectView turns into the
    // Excel code page.
    SetModelTitle();
    functions_->ShowVariant(1);
    current_variant_ = 1;
    // Checking from code sends no idClicked, so ChooseVariant does not run here.
    variants_->button(1)->setChecked(true);
    functions_->ShowModel(1);
    SelectView(1);
    // Comes last because it uses the function area, the calculator and the code page.
    SetCurrentFunction();
}

void MainWindow::BuildTopBar() {
    top_bar_ = new QWidget(this);
    top_bar_->setObjectName("topBar");
    top_bar_->setFixedHeight(kTopBarHeight);
    look::Paint(top_bar_, look::kTopBar);

    auto* picture = new QLabel(top_bar_);
    picture->setPixmap(ProgramPicture());
    picture->setFixedWidth(60);
    picture->setAlignment(Qt::AlignCenter);

    // First tool row: Exit, the model title, the model menu.
    first_row_ = new QWidget(top_bar_);
    exit_button_ = ToolButton("E&xit", first_row_);
    exit_button_->setToolTip("Close the wizard");
    connect(exit_button_, &QToolButton::clicked, this, &QWidget::close);
    model_title_ = new QLabel(first_row_);
    model_title_->setObjectName("modelTitle");
    model_title_->setFixedWidth(195);
    model_title_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    look::Caption(model_title_, look::PixelFont(look::Family::Tahoma, 11, true), look::kTitleBlue, look::kNavy);
    model_button_ = ToolButton(QString(), first_row_);
    model_button_->setArrowType(Qt::DownArrow);
    model_button_->setToolTip("Choose the queueing model");
    model_menu_ = new QMenu(this);
    for (const ModelItem& m : kModelItems) {
        QAction* a = model_menu_->addAction(m.text);
        a->setData(m.index);
        // Each action carries its model index twice: in its data for MarkCurrentModel, and in the
        // captured i for ChooseModel.
        connect(a, &QAction::triggered, this, [this, i = m.index] { ChooseModel(i); });
    }
    // The icons are set again just before each opening, so the pointer follows model changes.
    connect(model_menu_, &QMenu::aboutToShow, this, &MainWindow::MarkCurrentModel);
    connect(model_button_, &QToolButton::clicked, this, &MainWindow::OpenModelMenu);
    auto* row1 = new QHBoxLayout(first_row_);
    row1->setContentsMargins(0, 0, 0, 0);
    row1->setSpacing(4);
    row1->addWidget(exit_button_);
    row1->addWidget(model_title_);
    row1->addWidget(model_button_);
    row1->addStretch(1);

    // Second tool row: agent variant and target groups, Help on the right.
    auto* second_row = new QWidget(top_bar_);
    auto* row2 = new QHBoxLayout(second_row);
    row2->setContentsMargins(0, 0, 0, 0);
    row2->setSpacing(2);
    row2->addWidget(new QLabel(" Agents"));
    variants_ = new QButtonGroup(this);
    const char* variant_texts[] = {"Whole", "Frac", "Shrink"};
    for (int j = 1; j <= 3; ++j) {
        QToolButton* b = ToolButton(variant_texts[j - 1], second_row);
        b->setCheckable(true);
        variants_->addButton(b, j);
        row2->addWidget(b);
    }
    variants_->button(1)->setToolTip("Whole agents");
    variants_->button(2)->setToolTip("Fractional agents");
    variants_->button(3)->setToolTip("Agents with shrinkage (unaccounted time)");
    connect(variants_, &QButtonGroup::idClicked, this, &MainWindow::ChooseVariant);
    row2->addSpacing(12);
    row2->addWidget(new QLabel("Target"));
    targets_ = new QButtonGroup(this);
    // The ids are the tags SelectView switches on; Calc is 9, not 4.
    const std::pair<const char*, int> target_buttons[] = {{"Excel", 1}, {"VB", 2}, {"Pascal", 3}, {"Calc", 9}};
    for (const auto& [text, tag] : target_buttons) {
        QToolButton* b = ToolButton(text, second_row);
        b->setCheckable(true);
        targets_->addButton(b, tag);
        row2->addWidget(b);
    }
    targets_->button(9)->setToolTip("Run the function with test values");
    connect(targets_, &QButtonGroup::idClicked, this, &MainWindow::SelectView);
    row2->addStretch(1);
    help_button_ = ToolButton("Help", second_row);
    help_button_->setToolTip("Open the user guide kelnug.pdf from where the wizard is installed or built");
    connect(help_button_, &QToolButton::clicked, this, &MainWindow::OpenHelp);
    row2->addWidget(help_button_);

    auto* tools = new QVBoxLayout;
    tools->setContentsMargins(0, 4, 6, 4);
    tools->setSpacing(4);
    tools->addWidget(first_row_);
    tools->addWidget(second_row);
    auto* bar = new QHBoxLayout(top_bar_);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(picture);
    bar->addLayout(tools, 1);
}

QList<QAction*> MainWindow::modelActions() const { return model_menu_->actions(); }

QAbstractButton* MainWindow::variantButton(int j) const { return variants_->button(j); }

QAbstractButton* MainWindow::targetButton(int tag) const { return targets_->button(tag); }

void MainWindow::SetCurrentFunction() {
    current_function_ = functions_->CurrentEntry();
    calc_->BuildInputFields(current_function_);
    DisplayFunctionInfo();
    calc_->ExecuteAndDisplay();
}

void MainWindow::SetModelTitle() { model_title_->setText(QString::fromStdString(ModelTitle(current_model_))); }

void MainWindow::ChooseModel(int model_index) {
    if (model_index < 1 || model_index > NUMQUEUEMODELS) return;
    // QUEUEMODELTAB turns the index into a model, while the function area is switched by the index
    // itself.
    current_model_ = QUEUEMODELTAB[model_index];
    functions_->ShowModel(model_index);
    SetModelTitle();
    SetCurrentFunction();
}

void MainWindow::ChooseVariant(int j) {
    functions_->ShowVariant(j);
    current_variant_ = j;
    // Keeps the button in step when ChooseVariant is called other than from its button.
    variants_->button(j)->setChecked(true);
    SetCurrentFunction();
}

void MainWindow::MarkCurrentModel() {
    // Compares models, not indices, so every index that maps to the current model gets the
    // pointer.
    for (QAction* a : model_menu_->actions())
        a->setIcon(QUEUEMODELTAB[a->data().toInt()] == current_model_ ? pointer_ : QIcon());
}

void MainWindow::OpenModelMenu() {
    // Below the first tool row, centred on the model title.
    const int x = model_title_->mapToGlobal(QPoint(model_title_->width() / 2, 0)).x();
    // y is the bottom of the whole first row in screen coordinates, so the menu opens below the
    // row and not just below the title.
    const int y = first_row_->mapToGlobal(QPoint(0, first_row_->height())).y();
    model_menu_->popup(QPoint(x, y));
}

void MainWindow::SelectView(int tag) {
    switch (tag) {
        case 1: target_ = TGTEXCEL; break;
        case 2: target_ = TGTVB; break;
        case 3: target_ = TGTDELPHI; break;
        case 9: target_ = TGTCALC; break;
        // An unknown tag changes nothing, not even the view.
        default: return;
    }
    const int down[] = {1, 2, 3, 9};
    targets_->button(down[target_])->setChecked(true);
    Display();
}

void MainWindow::Display() {
    // Only the calculator target shows the calculator; all code targets share the code page, and
    // Show picks the language.
    display_->setCurrentWidget(target_ == TGTCALC ? static_cast<QWidget*>(calc_) : code_);
    DisplayFunctionInfo();
    calc_->ExecuteAndDisplay();
}

void MainWindow::DisplayFunctionInfo() {
    // In calculator mode only the headings change here; the code boxes keep their text.
    if (target_ == TGTCALC) {
        calc_->SetHeadings(current_function_);
        calc_->ExecuteAndDisplay();
        return;
    }
    code_->Show(current_function_, target_);
}

void MainWindow::OpenHelp() {
    // Looks in the program's directory and the working directory; FindUserGuide gives an empty
    // string when no place has the guide.
    const QStringList places = UserGuidePlaces(QCoreApplication::applicationDirPath(), QDir::currentPath());
    const QString guide = FindUserGuide(places);
    QString why;
    if (guide.isEmpty())
        why = UserGuideMissing(places);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guide)))
        why = QString("The user guide is %1, but no program to show it could be started.").arg(guide);
    // Nothing is shown when the guide opened.
    if (why.isEmpty()) return;
    // Not modal to the program: the user may read the places and go on working.
    auto* box = new QMessageBox(QMessageBox::Information, "Keln Wizard", why, QMessageBox::Ok, this);
    box->setObjectName("userGuideMessage");
    // open() returns at once, so the box deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->open();
}

}  // namespace keln::wiz
