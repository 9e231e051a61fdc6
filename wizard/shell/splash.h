// splash.h -- the splash window shown while the wizard starts: program name, description, version line and
// ownership notice beside a banner picture. It closes itself when its timer runs out; the timer is served by
// the event loop, so the window stays at least until the main window's loop runs.
#ifndef KELN_WIZARD_SHELL_SPLASH_H
#define KELN_WIZARD_SHELL_SPLASH_H

#include <QWidget>

#include "shell/program_info.h"

class QFrame;
class QLabel;
class QTimer;

namespace keln::wiz {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // mode 1: green, mode 2: blue. The window deletes itself when it closes.
    SplashWindow(const TPROGINFO& info, int mode);

    QTimer* timer() const { return timer_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* descriptionLabel() const { return description_; }
    QLabel* versionLabel() const { return version_; }
    // Where the build number comes from, when the library's change level differs from it; hidden otherwise.
    QLabel* buildNoteLabel() const { return build_note_; }
    QLabel* noticeLabel() const { return notice_; }
    QLabel* pictureStrip() const { return picture_; }
    QFrame* panel() const { return panel_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kFramePen = 3;
    QTimer* timer_;
    QFrame* panel_;
    QLabel* picture_;
    QLabel* title_;
    QLabel* description_;
    QLabel* version_;
    QLabel* build_note_;
    QLabel* notice_;
};

// Shows the splash window for `info` in colour `mode` without waiting, painted at once so that it is seen
// before the catalogue is built, and returns it.
SplashWindow* ShowSplashForm(const TPROGINFO& info, int mode);

}  // namespace keln::wiz

#endif  // KELN_WIZARD_SHELL_SPLASH_H
