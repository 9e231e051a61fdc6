/*
 * Builds a two-level stack of function pages, with variants on the outer stack and model indices
 * on each inner one, and gives each catalogue entry of spreadsheet or programming usage a radio
 * button. Both page indices start at 1, so index 0 stays empty and a stack position is the index
 * less one. A click records the button as its page's selection before the signal goes out, and
 * CurrentEntry reads that selection back from the page the stacks show.
 */
#include "shell/function_area.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/captions.h"
#include "shell/look.h"

namespace keln::wiz {

namespace {

// Vertical step between buttons; a group is one step taller than its buttons.
constexpr int kButtonPitch = 21;
constexpr int kButtonMargins = 16;  // a button's width is the area's less these

QLabel* MakeGroupHeading(const char* text) {
    auto* h = new QLabel(text);
    h->setFixedHeight(17);
    h->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    look::Caption(h, look::PointFont(look::Family::SansSerif, 8, true), look::kHeadingGrey, look::kNavy);
    return h;
}

QFrame* MakeBody() {
    auto* b = new QFrame;
    b->setFrameStyle(QFrame::Panel | QFrame::Raised);
    look::Paint(b, look::kTopBar);
    return b;
}

}  // namespace

FunctionArea::FunctionArea(int width, QWidget* parent) : QStackedWidget(parent) {
    setObjectName("functionArea");
    setFixedWidth(width);
    // Pages go in model order, so position i - 1 of each inner stack is model i, as ShowModel
    // expects.
    for (int j = 1; j <= kVariants; ++j) {
        models_[j] = new QStackedWidget;
        addWidget(models_[j]);
        for (int i = 1; i <= kModels; ++i) {
            Page& p = pages_[i][j];
            p.widget = new QWidget;
            // CurrentEntry decodes this tag to find the page: model 7, variant 2 gives 7002, which
            // / 1000 and % 1000 turn back into 7 and 2.
            p.widget->setProperty("tag", i * 1000 + j);
            p.widget->setToolTip(QString::fromStdString(ModelTypeToName(QUEUEMODELTAB[i], false)));
            p.group = new QButtonGroup(p.widget);
            // p refers into the member array pages_, so it stays valid; the id is the catalogue
            // entry that AddButton gives the button.
            connect(p.group, &QButtonGroup::idClicked, this, [this, &p](int entry) {
                p.selected = by_entry_[entry];
                emit functionClicked(entry);
            });
            auto* column = new QVBoxLayout(p.widget);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            column->addWidget(MakeGroupHeading("Spreadsheet"));
            p.body[1] = MakeBody();
            p.body[1]->setFixedHeight(22);
            column->addWidget(p.body[1]);
            column->addWidget(MakeGroupHeading("Programming"));
            p.body[2] = MakeBody();
            p.body[2]->setMinimumHeight(22);
            column->addWidget(p.body[2], 1);
            models_[j]->addWidget(p.widget);
        }
    }
    for (int32_t n = 1; n <= FDFN; ++n)
        if (FDFTAB[n].FDF_USAGE == USESSHT || FDFTAB[n].FDF_USAGE == USEPROG) AddButton(n, width);
    // The design's width fits its captions in Tahoma; the font that stands in for it may be wider (DejaVu
    // Sans is, by a sixth), and a caption must not lose its end. The area widens to its widest caption.
    int widest = width - kButtonMargins;
    // sizeHint measures the font the button really got, so a wider fallback family widens the area
    // and every button alike.
    for (const QRadioButton* b : findChildren<QRadioButton*>()) widest = std::max(widest, b->sizeHint().width());
    if (widest + kButtonMargins > width) {
        setFixedWidth(widest + kButtonMargins);
        for (QRadioButton* b : findChildren<QRadioButton*>()) b->resize(widest, b->height());
    }
    // Runs after all buttons exist; at this point each page's selection is the first button
    // AddButton put on it.
    for (int i = 1; i <= kModels; ++i)
        for (int j = 1; j <= kVariants; ++j)
            if (pages_[i][j].selected) pages_[i][j].selected->setChecked(true);
    ShowModel(1);
    ShowVariant(1);
}

void FunctionArea::AddButton(int32_t entry, int width) {
    const TFUNCDEFTYPE& e = FDFTAB[entry];
    const int i = e.FDF_MODINDX, j = e.FDF_BASEFRACSHRK, k = e.FDF_SPSHPROG;
    if (i < 1 || i > kModels || j < 1 || j > kVariants || k < 1 || k > 2) {
        ShowMessage("No function page for " + e.FDF_EXTNAME);
        return;
    }
    Page& p = pages_[i][j];
    std::vector<QRadioButton*>& group = p.buttons[k];
    if (static_cast<int>(group.size()) >= kMaxButtons) {
        ShowMessage("Too many functions on one page at " + e.FDF_EXTNAME);
        return;
    }
    auto* b = new QRadioButton(QString::fromStdString(FunctionCaption(entry)), p.body[k]);
    b->setObjectName(QString::fromStdString(e.FDF_EXTNAME));
    b->setProperty("tag", entry);
    b->setFont(look::PointFont(look::Family::Tahoma, 10));
    look::Ink(b, look::kNavy);
    group.push_back(b);
    const int c = static_cast<int>(group.size());
    // Example: a group's third button sits at y = 2 * 21 + 9 = 51, and the group's height becomes
    // 4 * 21 = 84.
    b->setGeometry(6, (c - 1) * kButtonPitch + 9, width - kButtonMargins, 17);
    const int height = (c + 1) * kButtonPitch;
    if (k == 1)
        p.body[k]->setFixedHeight(height);
    else
        p.body[k]->setMinimumHeight(height);  // the programming group fills the rest of the page
    p.group->addButton(b, entry);
    by_entry_[entry] = b;
    // The first button added to a page, in either group, becomes its default selection.
    if (!p.selected) p.selected = b;
}

void FunctionArea::ShowVariant(int j) {
    if (j >= 1 && j <= kVariants) setCurrentIndex(j - 1);
}

void FunctionArea::ShowModel(int i) {
    if (i < 1 || i > kModels) return;
    // Every variant's stack moves to model i, so a later variant switch keeps the same model.
    for (int j = 1; j <= kVariants; ++j) models_[j]->setCurrentIndex(i - 1);
}

int32_t FunctionArea::CurrentEntry() const {
    const auto* models = qobject_cast<const QStackedWidget*>(currentWidget());
    const QWidget* shown = models ? models->currentWidget() : nullptr;
    const int t = shown ? shown->property("tag").toInt() : 0;
    // All pages carry a nonzero tag, so 0 means no page is shown.
    if (t == 0) return 0;
    const Page& p = pages_[t / 1000][t % 1000];
    return p.selected ? p.selected->property("tag").toInt() : 0;
}

QRadioButton* FunctionArea::button(int32_t entry) const {
    // Gives null outside 1..MAXFUNC and for entries that got no button.
    return entry >= 1 && entry <= MAXFUNC ? by_entry_[entry] : nullptr;
}

}  // namespace keln::wiz
