/*
 * Builds the code view as three heading and text-box pairs and places them by hand on each resize.
 * The constructor creates all three pairs, which Show, Copy and resizeEvent index by Box. Show
 * joins the lines that BuildCodeView gives for the entry and target into each box, and each
 * heading's Copy button calls Copy on the box below it.
 */
#include "shell/code_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "codegen/codegen.h"
#include "shell/look.h"

namespace keln::wiz {

namespace {

// Height of each heading strip: resizeEvent takes three of these off before sharing the rest, and
// the Copy button is two pixels shorter to fit the one-pixel margins.
constexpr int kHeadingHeight = 20;

// Joins with newlines and leaves no trailing newline; an empty list gives an empty text and a
// blank box.
QString Lines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& s : lines) out << QString::fromStdString(s);
    return out.join('\n');
}

}  // namespace

CodePage::CodePage(QWidget* parent) : QWidget(parent) {
    setObjectName("codePage");
    const char* titles[] = {"Function definition", "Function call", "Parameter explanation"};
    const char* names[] = {"definition", "call", "notes"};
    for (int i = 0; i < 3; ++i) {
        auto* h = new QFrame(this);
        look::Paint(h, look::kHeading);
        copy_[i] = new QPushButton("Copy", h);
        copy_[i]->setFixedHeight(kHeadingHeight - 2);
        auto* caption = new QLabel(titles[i], h);
        caption->setFont(look::PixelFont(look::Family::Tahoma, 13, true));
        look::Ink(caption, look::kNavy);
        auto* row = new QHBoxLayout(h);
        row->setContentsMargins(1, 1, 1, 1);
        row->addWidget(copy_[i]);
        row->addWidget(caption, 1, Qt::AlignCenter);
        headings_[i] = h;

        auto* b = new QPlainTextEdit(this);
        b->setObjectName(names[i]);
        b->setReadOnly(true);
        b->setFont(look::PixelFont(look::Family::CourierNew, 13));
        look::Ink(b, Qt::black);
        look::Paint(b, Qt::white);
        // The design's scroll bar settings: vertical on, horizontal off (long lines wrap).
        b->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        b->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        boxes_[i] = b;
        // The loop index works as a Box because the enum's values 0, 1 and 2 follow the order in
        // which the boxes are made.
        const Box which = static_cast<Box>(i);
        connect(copy_[i], &QPushButton::clicked, this, [this, which] { Copy(which); });
    }
}

void CodePage::Show(int32_t entry, TTARGET target) {
    const CodeView view = BuildCodeView(entry, target);
    QPlainTextEdit* def = boxes_[kDefinition];
    def->setEnabled(target != TGTEXCEL);
    look::Paint(def, target == TGTEXCEL ? look::kHeadingGrey : QColor(Qt::white));
    def->setPlainText(Lines(view.def));
    boxes_[kCall]->setPlainText(Lines(view.call));
    boxes_[kNotes]->setPlainText(Lines(view.notes));
}

void CodePage::Copy(Box b) {
    QPlainTextEdit* box = boxes_[b];
    box->selectAll();
    box->copy();
    box->setFocus();
}

void CodePage::resizeEvent(QResizeEvent*) {
    // Definition and call take a third each of the height left by the headings; the notes the rest.
    const int w = width();
    // Example: a height of 532 leaves 472, so third is 157 and the notes get 158, the remainder of
    // the integer division.
    const int third = (height() - 3 * kHeadingHeight) / 3;
    const int heights[] = {third, third, height() - 3 * kHeadingHeight - 2 * third};
    int y = 0;
    for (int i = 0; i < 3; ++i) {
        headings_[i]->setGeometry(0, y, w, kHeadingHeight);
        y += kHeadingHeight;
        boxes_[i]->setGeometry(0, y, w, heights[i]);
        y += heights[i];
    }
}

}  // namespace keln::wiz
