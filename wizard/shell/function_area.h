// function_area.h -- the function area: one page per model index (1..NUMQUEUEMODELS) and variant (1 whole, 2 fractional,
// 3 shrinkage), each with a "Spreadsheet" and a "Programming" group of radio buttons in catalogue order.
// The two groups of a page act as one set, and every page remembers its own selected function.
#ifndef KELN_WIZARD_SHELL_FUNCTION_AREA_H
#define KELN_WIZARD_SHELL_FUNCTION_AREA_H

#include <QStackedWidget>
#include <array>
#include <vector>

#include "catalogue/catalogue.h"

class QButtonGroup;
class QFrame;
class QRadioButton;

namespace keln::wiz {

class FunctionArea : public QStackedWidget {
    Q_OBJECT
public:
    static constexpr int kModels = NUMQUEUEMODELS;  // model indices 1..11
    static constexpr int kVariants = 3;
    static constexpr int kMaxButtons = 30;           // per group

    struct Page {
        QWidget* widget = nullptr;                       // tag: model index * 1000 + variant
        std::array<QFrame*, 3> body{};                   // [1] spreadsheet, [2] programming
        std::array<std::vector<QRadioButton*>, 3> buttons;
        QButtonGroup* group = nullptr;                   // both groups: one checked button per page
        QRadioButton* selected = nullptr;
    };

    // Builds every page from the catalogue, which must be loaded. Entries whose model, variant or usage
    // have no page, or that overflow a group, are reported through the catalogue's message hook and left out.
    // `width` is the least width: the area is as wide as its widest caption needs.
    FunctionArea(int width, QWidget* parent = nullptr);

    // Shows variant page j (1..3) / model index i (1..kModels) in all three variants.
    void ShowVariant(int j);
    void ShowModel(int i);
    int variant() const { return currentIndex() + 1; }

    // The selected function of the visible page, 0 when the page has none.
    int32_t CurrentEntry() const;

    const Page& page(int i, int j) const { return pages_[i][j]; }
    QRadioButton* button(int32_t entry) const;

signals:
    // The user chose a function; the area has already made it its page's selection.
    void functionClicked(int32_t entry);

private:
    void AddButton(int32_t entry, int width);

    std::array<QStackedWidget*, kVariants + 1> models_{};
    std::array<std::array<Page, kVariants + 1>, kModels + 1> pages_{};
    std::array<QRadioButton*, MAXFUNC + 1> by_entry_{};
};

}  // namespace keln::wiz

#endif  // KELN_WIZARD_SHELL_FUNCTION_AREA_H
