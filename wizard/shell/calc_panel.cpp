/*
 * Builds the calculator page: a scroll area with the input panel above the output panel, and an
 * error strip below with the status text and a good/bad colour legend. BuildInputFields takes its
 * rows from BuildCalcLayout, makes every label first, then puts spin boxes and value boxes in one
 * column right of the longest label, placing each by absolute geometry. Editing a field writes its
 * parameter slot and, unless rows are being built, runs ExecuteAndDisplay. That method calls
 * Execute, reads the outputs with ReadCalc and colours the boxes, so layout_ must hold the current
 * entry before any field exists.
 */
#include "shell/calc_panel.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "calculator/executor.h"
#include "shell/look.h"

namespace keln::wiz {

namespace {

// Row geometry: labels at 10, fields and value boxes at 250 (or 10 pixels right of the longest label), a
// row every 27 pixels, boxes 80 x 21, and a margin of 10 right of the boxes and below the last one.
constexpr int kLabelLeft = 10;
constexpr int kFieldLeft = 250;
constexpr int kLabelGap = 10;
constexpr int kMargin = 10;
constexpr int kRowPitch = 27;
constexpr int kBoxWidth = 80;
constexpr int kBoxHeight = 21;
constexpr int kHeadingHeight = 20;

QFrame* MakePanel(QWidget* parent) {
    auto* p = new QFrame(parent);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    look::Paint(p, Qt::white);
    look::Ink(p, Qt::black);
    p->setFont(look::PixelFont(look::Family::SansSerif, 11));
    return p;
}

QLabel* MakeSample(const QColor& colour) {
    auto* s = new QLabel;
    s->setFixedSize(24, 14);
    s->setFrameStyle(QFrame::Box | QFrame::Plain);
    look::Paint(s, colour);
    return s;
}

}  // namespace

CalcPanel::CalcPanel(QWidget* parent)
    : QWidget(parent), scroll_(new QScrollArea(this)), in_panel_(MakePanel(nullptr)), out_panel_(MakePanel(nullptr)) {
    setObjectName("calcPage");
    in_heading_ = MakeHeading(in_panel_, "Input values for testing");
    out_heading_ = MakeHeading(out_panel_, "Results from");
    // With no entry yet, the input panel holds only the heading less 10 plus one box height: 20 -
    // 10 + 21 = 31 pixels, the same height BuildInputFields gives an entry without inputs.
    in_panel_->setFixedHeight(kHeadingHeight - 10 + kBoxHeight);

    auto* errors = new QFrame(this);
    errors->setFixedHeight(52);
    errors->setFrameStyle(QFrame::Panel | QFrame::Raised);
    errors->setFont(look::PixelFont(look::Family::Tahoma, 16, true));
    status_ = new QLabel(errors);
    status_->setObjectName("status");
    status_->setWordWrap(true);
    auto* legend = new QGroupBox("Error code", errors);
    legend->setFont(look::PixelFont(look::Family::Tahoma, 11));
    good_sample_ = MakeSample(look::kGood);
    bad_sample_ = MakeSample(look::kBad);
    auto* legendRow = new QHBoxLayout(legend);
    legendRow->setContentsMargins(6, 0, 6, 2);
    legendRow->addWidget(good_sample_);
    legendRow->addWidget(new QLabel("Good return"));
    legendRow->addSpacing(10);
    legendRow->addWidget(bad_sample_);
    legendRow->addWidget(new QLabel("Bad return"));
    auto* errorRow = new QHBoxLayout(errors);
    errorRow->setContentsMargins(10, 2, 6, 2);
    errorRow->addWidget(status_, 1);
    errorRow->addWidget(legend);

    auto* rows = new QWidget;
    auto* panels = new QVBoxLayout(rows);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(0);
    panels->addWidget(in_panel_);
    // The output panel takes the spare height, so the input panel stays at its fixed height at the
    // top.
    panels->addWidget(out_panel_, 1);
    scroll_->setObjectName("calcRows");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);  // the panels fill a larger view and scroll in a smaller one
    scroll_->setWidget(rows);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroll_, 1);
    column->addWidget(errors);
}

// The layout holds only the heading and a stretch; row widgets added later sit at absolute
// positions over the stretch.
QLabel* CalcPanel::MakeHeading(QFrame* panel, const QString& text) {
    auto* h = new QLabel(text, panel);
    h->setFixedHeight(kHeadingHeight);
    look::Caption(h, look::PixelFont(look::Family::Arial, 13, true), look::kHeading, Qt::black);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(h);
    l->addStretch(1);
    return h;
}

// Created after the panel is visible, so the box needs show() to appear.
QLabel* CalcPanel::MakeNumPnl(QWidget* parent, int left, int top) {
    auto* box = new QLabel(parent);
    box->setGeometry(left, top, kBoxWidth, kBoxHeight);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(1);
    box->setAlignment(Qt::AlignCenter);
    look::Paint(box, Qt::white);
    box->show();
    return box;
}

QLabel* CalcPanel::MakeRowLabel(QWidget* parent, const std::string& text, int y) {
    auto* l = new QLabel(QString::fromStdString(text), parent);
    l->adjustSize();
    // Centres the label vertically on the row line y.
    l->move(kLabelLeft, y - l->height() / 2);
    l->show();
    return l;
}

// Needs in.row > 0 and layout_ already set to the entry, whose model supplies the lowest value.
QAbstractSpinBox* CalcPanel::MakeField(const CalcInput& in, int left, int y) {
    const TPARMTYPE& p = PRMTAB[in.row];
    const int32_t row = in.row;
    // The model's own lowest value where it has one: Erlang A takes a patience of 0, Nomek-C starts at 10.
    const double lowest = ParmMinFor(FDFTAB[layout_.entry].FDF_QMOD, row);
    QAbstractSpinBox* field;
    if (p.PRM_VTYP == RETDOUBLE) {
        auto* f = new QDoubleSpinBox(in_panel_);
        f->setDecimals(p.PRM_AFTERDP);
        f->setRange(lowest, p.PRM_VMX);
        f->setSingleStep(p.PRM_VINCR);
        f->setValue(GetParmDouble(row));
        // Connected after the value is set: building a row must not write a rounded copy into the slot.
        connect(f, &QDoubleSpinBox::valueChanged, this, [this, row](double v) { WhenFieldChange(row, v); });
        field = f;
    } else {
        auto* f = new QSpinBox(in_panel_);
        // Integer parameters cut their range and step to int, dropping any fraction.
        f->setRange(static_cast<int>(lowest), static_cast<int>(p.PRM_VMX));
        f->setSingleStep(static_cast<int>(p.PRM_VINCR));
        f->setValue(GetParmLong(row));
        connect(f, &QSpinBox::valueChanged, this, [this, row](int v) { WhenFieldChange(row, v); });
        field = f;
    }
    field->setProperty("parmRow", row);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The 21-pixel field starts 10 pixels above y, so it is centred on the row line.
    field->setGeometry(left, y - kBoxHeight / 2, kBoxWidth, kBoxHeight);
    look::Paint(field, Qt::white);
    field->show();
    return field;
}

// Integer fields arrive here too, their value widened to double.
void CalcPanel::WhenFieldChange(int32_t row, double value) {
    SetParmDouble(row, value);
    if (!no_update_) ExecuteAndDisplay();
}

// Deletes the previous rows and resets the minimum sizes to 0, so the panels can shrink for an
// entry with fewer or shorter rows.
void CalcPanel::BuildInputFields(int32_t entry) {
    no_update_ = true;
    for (InputRow& r : inputs_) {
        delete r.label;
        delete r.field;
    }
    inputs_.clear();
    for (OutputRow& r : outputs_) {
        delete r.label;
        delete r.box;
    }
    outputs_.clear();
    in_panel_->setMinimumWidth(0);
    out_panel_->setMinimumSize(0, 0);
    layout_ = BuildCalcLayout(entry);
    if (layout_.entry == 0) return;  // stays quiet until a function is chosen again

    // The labels first: the field column goes right of the longest, inputs and outputs alike.
    int out_y = out_heading_->height() + 20;
    std::vector<int> out_rows;
    for (const CalcOutput& out : layout_.outputs) {
        outputs_.push_back({MakeRowLabel(out_panel_, out.label, out_y), nullptr});
        out_rows.push_back(out_y);
        out_y += kRowPitch;
    }
    // in_y is advanced before each row, so with a 20-pixel heading the inputs sit at 37, 64, 91
    // and so on.
    int in_y = in_heading_->height() - 10;
    std::vector<int> in_rows;
    for (const CalcInput& in : layout_.inputs) {
        in_y += kRowPitch;
        inputs_.push_back({MakeRowLabel(in_panel_, in.label, in_y), nullptr});
        in_rows.push_back(in_y);
    }
    int field_left = kFieldLeft;
    // right() + 1 is the pixel just past the label; a label 260 pixels wide at 10 ends at 269,
    // which puts the column at 280 rather than 250.
    for (const OutputRow& r : outputs_) field_left = std::max(field_left, r.label->geometry().right() + 1 + kLabelGap);
    for (const InputRow& r : inputs_) field_left = std::max(field_left, r.label->geometry().right() + 1 + kLabelGap);

    for (std::size_t i = 0; i < outputs_.size(); ++i)
        outputs_[i].box = MakeNumPnl(out_panel_, field_left, out_rows[i] - 10);
    for (std::size_t i = 0; i < inputs_.size(); ++i)
        // An argument the parameter table does not know has no slot, range or kind to edit.
        if (layout_.inputs[i].row > 0) inputs_[i].field = MakeField(layout_.inputs[i], field_left, in_rows[i]);

    // What the rows need: below them the view scrolls rather than cut them off.
    in_panel_->setFixedHeight(in_y + kBoxHeight);
    const int width = field_left + kBoxWidth + kMargin;
    in_panel_->setMinimumWidth(width);
    // The last output box's bottom plus the margin, for example rows at 40 and 67 give 67 - 10 +
    // 21 + 10 = 88; at the default column the width is 250 + 80 + 10 = 340.
    out_panel_->setMinimumSize(width, outputs_.empty() ? 0 : out_rows.back() - 10 + kBoxHeight + kMargin);
    no_update_ = false;
}

void CalcPanel::PaintBoxes(const QColor& colour) {
    for (OutputRow& r : outputs_) look::Paint(r.box, colour);
}

void CalcPanel::ExecuteAndDisplay() {
    if (layout_.entry == 0) {
        status_->clear();
        return;
    }
    // The boxes turn white before the run, so a failed Execute leaves them white as well as empty.
    PaintBoxes(Qt::white);
    const ExecuteResult ran = Execute(layout_.entry);
    if (ran != ExecuteResult::kRan) {
        // Nothing was called: no value and no colour would mean anything.
        QString why = QString::fromUtf8(ExecuteResultText(ran));
        // The executor's reason is shown with its first letter raised to upper case.
        why[0] = why[0].toUpper();
        status_->setText(why);
        for (OutputRow& r : outputs_) r.box->clear();
        return;
    }
    CalcReading reading = ReadCalc(layout_);
    if (IsPlaceholder(layout_.entry) && reading.good) {
        // A placeholder returns -999 and writes no ECDE, so its slots would read as a good run.
        reading.status_text = "Not implemented";
        reading.good = false;
        for (std::string& v : reading.values) v.clear();
    }
    status_->setText(QString::fromUtf8(reading.status_text));
    PaintBoxes(reading.good ? look::kGood : look::kBad);
    // reading.values must hold at least one string per output row, in the order of
    // layout_.outputs.
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        outputs_[i].box->setText(QString::fromStdString(reading.values[i]));
}

void CalcPanel::SetHeadings(int32_t entry) {
    // Each valid entry's name is added after a space; any other entry number restores the bare
    // heading texts.
    const QString name =
        entry >= 1 && entry <= FDFN ? " " + QString::fromStdString(FDFTAB[entry].FDF_EXTNAME) : QString();
    in_heading_->setText("Input values for testing" + name);
    out_heading_->setText("Results from" + name);
}

}  // namespace keln::wiz
