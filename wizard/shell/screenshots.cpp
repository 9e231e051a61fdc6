// kelnwiz_screenshots DIR: draws the wizard's windows without a display and writes them to DIR as
// main-calc.png (ElgcSlvl in the calculator at 35 agents), main-vb.png (ElgcSvcLevel in the Visual Basic
// view) and splash.png. The windows are built exactly as kelnwiz builds them.
#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QSpinBox>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "shell/calc_panel.h"
#include "shell/function_area.h"
#include "shell/main_window.h"
#include "shell/program_info.h"
#include "shell/splash.h"

namespace {

bool Save(QWidget& w, const QDir& dir, const char* name) {
    // Drawn as the user sees it: after the layouts that the last change asked for have run.
    QApplication::processEvents();
    const QString path = dir.filePath(name);
    if (!w.grab().save(path)) {
        std::fprintf(stderr, "kelnwiz_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace keln::wiz;
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelnwiz_screenshots DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const TPROGINFO info = WizardProgramInfo(ProgramModules());
    InitCatalogue();

    bool ok = true;
    SplashWindow* splash = new SplashWindow(info, 1);
    ok = Save(*splash, dir, "splash.png") && ok;
    delete splash;

    MainWindow window(info);
    window.show();
    window.functionArea()->button(FindFunc("ElgcSlvl"))->click();
    window.SelectView(9);
    auto* agents = qobject_cast<QSpinBox*>(window.calcPanel()->inputField(4));
    if (agents) agents->setValue(35);
    ok = Save(window, dir, "main-calc.png") && ok;

    window.functionArea()->button(FindFunc("ElgcSvcLevel"))->click();
    window.SelectView(2);
    ok = Save(window, dir, "main-vb.png") && ok;
    return ok ? 0 : 1;
}
