// calc_panel.h -- the calculator view: one input field per by-value argument of the current function, one
// value box per result and output, and the library's status below. The rows, the status and every value text
// come from the calculator core (calculator/calculator.h); this class only places and paints them.
//
// The rows scroll: the longest functions have more rows than the window's default height shows, and the
// field column moves right of the longest label, so that no label runs under a field.
#ifndef KELN_WIZARD_SHELL_CALC_PANEL_H
#define KELN_WIZARD_SHELL_CALC_PANEL_H

#include <QWidget>
#include <vector>

#include "calculator/calculator.h"

class QAbstractSpinBox;
class QFrame;
class QLabel;
class QScrollArea;

namespace keln::wiz {

class CalcPanel : public QWidget {
    Q_OBJECT
public:
    explicit CalcPanel(QWidget* parent = nullptr);

    // Rebuilds the rows for `entry` (0: none). The fields take their values from the parameter slots; a
    // change of a field stores into its slot and runs the function again.
    void BuildInputFields(int32_t entry);
    // Runs the current function and shows its results; with no current function only clears the status.
    void ExecuteAndDisplay();
    // "Input values for testing ElgcSlvl" and "Results from ElgcSlvl"; the bare words for entry 0.
    void SetHeadings(int32_t entry);

    int inputCount() const { return static_cast<int>(inputs_.size()); }
    int outputCount() const { return static_cast<int>(outputs_.size()); }
    QLabel* inputLabel(int i) const { return inputs_.at(i).label; }
    QAbstractSpinBox* inputField(int i) const { return inputs_.at(i).field; }
    QLabel* outputLabel(int i) const { return outputs_.at(i).label; }
    QLabel* outputBox(int i) const { return outputs_.at(i).box; }
    QLabel* inputHeading() const { return in_heading_; }
    QLabel* outputHeading() const { return out_heading_; }
    QLabel* statusLabel() const { return status_; }
    QFrame* inputPanel() const { return in_panel_; }
    QFrame* outputPanel() const { return out_panel_; }
    // Holds the input and output panels; the status stays below it, always in view.
    QScrollArea* scrollArea() const { return scroll_; }
    QLabel* goodSample() const { return good_sample_; }
    QLabel* badSample() const { return bad_sample_; }

private:
    struct InputRow {
        QLabel* label;
        QAbstractSpinBox* field;
    };
    struct OutputRow {
        QLabel* label;
        QLabel* box;
    };

    QLabel* MakeHeading(QFrame* panel, const QString& text);
    QLabel* MakeNumPnl(QWidget* parent, int left, int top);
    QLabel* MakeRowLabel(QWidget* parent, const std::string& text, int y);
    QAbstractSpinBox* MakeField(const CalcInput& in, int left, int y);
    void WhenFieldChange(int32_t row, double value);
    void PaintBoxes(const QColor& colour);

    CalcLayout layout_;
    bool no_update_ = false;
    std::vector<InputRow> inputs_;
    std::vector<OutputRow> outputs_;
    QScrollArea* scroll_;
    QFrame* in_panel_;
    QFrame* out_panel_;
    QLabel* in_heading_;
    QLabel* out_heading_;
    QLabel* status_;
    QLabel* good_sample_;
    QLabel* bad_sample_;
};

}  // namespace keln::wiz

#endif  // KELN_WIZARD_SHELL_CALC_PANEL_H
