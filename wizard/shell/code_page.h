// code_page.h -- the code view: the declaration, the call and the parameter notes of the current function
// for Excel, Visual Basic or Pascal, each under a heading with a Copy button. The texts come from the code
// generators (codegen/codegen.h).
#ifndef KELN_WIZARD_SHELL_CODE_PAGE_H
#define KELN_WIZARD_SHELL_CODE_PAGE_H

#include <QWidget>
#include <array>

#include "catalogue/catalogue.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace keln::wiz {

class CodePage : public QWidget {
    Q_OBJECT
public:
    enum Box { kDefinition = 0, kCall = 1, kNotes = 2 };

    explicit CodePage(QWidget* parent = nullptr);

    // Shows `entry` for `target` (Excel, VB or Pascal). For Excel the definition box is disabled and grey,
    // since a spreadsheet needs no declaration. Entry 0 leaves all three boxes empty.
    void Show(int32_t entry, TTARGET target);

    // Selects the whole text of the box, puts it on the clipboard and gives the box the focus.
    void Copy(Box box);

    QPlainTextEdit* box(Box b) const { return boxes_[b]; }
    QPushButton* copyButton(Box b) const { return copy_[b]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<QFrame*, 3> headings_{};
    std::array<QPushButton*, 3> copy_{};
    std::array<QPlainTextEdit*, 3> boxes_{};
};

}  // namespace keln::wiz

#endif  // KELN_WIZARD_SHELL_CODE_PAGE_H
