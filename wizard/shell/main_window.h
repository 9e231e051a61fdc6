// main_window.h -- the wizard's main window: the top bar (Exit, model title and menu, agent variant and
// target buttons, Help), the function area and the display area with the calculator and the code view.
// The window keeps only the selection (model, variant, view, current function); what it shows comes from
// the catalogue, the code generators and the calculator.
#ifndef KELN_WIZARD_SHELL_MAIN_WINDOW_H
#define KELN_WIZARD_SHELL_MAIN_WINDOW_H

#include <QIcon>
#include <QWidget>
#include <array>

#include "catalogue/catalogue.h"
#include "shell/program_info.h"

class QAbstractButton;
class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace keln::wiz {

class CalcPanel;
class CodePage;
class FunctionArea;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The catalogue must be loaded.
    explicit MainWindow(const TPROGINFO& info, QWidget* parent = nullptr);

    int32_t currentFunction() const { return current_function_; }
    TQUEUEMODEL currentModel() const { return current_model_; }
    int currentVariant() const { return current_variant_; }
    TTARGET target() const { return target_; }

    // The model menu's seven items, in menu order; the item's data is its model index.
    QMenu* modelMenu() const { return model_menu_; }
    QList<QAction*> modelActions() const;
    QToolButton* modelButton() const { return model_button_; }
    QLabel* modelTitle() const { return model_title_; }
    // 1 whole, 2 fractional, 3 shrinkage.
    QAbstractButton* variantButton(int j) const;
    // By tag: 1 Excel, 2 VB, 3 Pascal, 9 Calc.
    QAbstractButton* targetButton(int tag) const;
    QToolButton* helpButton() const { return help_button_; }
    QToolButton* exitButton() const { return exit_button_; }
    FunctionArea* functionArea() const { return functions_; }
    CalcPanel* calcPanel() const { return calc_; }
    CodePage* codePage() const { return code_; }
    QStackedWidget* displayArea() const { return display_; }
    QWidget* topBar() const { return top_bar_; }

    // Gives every model menu item the pointer picture when it stands for the current model.
    void MarkCurrentModel();
    // TG 1 Excel, 2 VB, 3 Pascal, 9 Calc; any other value changes nothing.
    void SelectView(int tag);

private:
    void BuildTopBar();
    void SetCurrentFunction();
    void SetModelTitle();
    void DisplayFunctionInfo();
    void Display();
    void ChooseModel(int model_index);
    void ChooseVariant(int j);
    void OpenModelMenu();
    void OpenHelp();

    int32_t current_function_ = 0;
    TQUEUEMODEL current_model_ = MODELGC;
    int current_variant_ = 1;
    TTARGET target_ = TGTEXCEL;

    QWidget* top_bar_ = nullptr;
    QWidget* first_row_ = nullptr;
    QLabel* model_title_ = nullptr;
    QToolButton* model_button_ = nullptr;
    QMenu* model_menu_ = nullptr;
    QButtonGroup* variants_ = nullptr;
    QButtonGroup* targets_ = nullptr;
    QToolButton* help_button_ = nullptr;
    QToolButton* exit_button_ = nullptr;
    FunctionArea* functions_ = nullptr;
    QStackedWidget* display_ = nullptr;
    CalcPanel* calc_ = nullptr;
    CodePage* code_ = nullptr;
    QIcon pointer_;
};

}  // namespace keln::wiz

#endif  // KELN_WIZARD_SHELL_MAIN_WINDOW_H
