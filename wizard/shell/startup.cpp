/*
 * Starts the wizard: builds the program record, shows the splash, sets the code layout values,
 * builds the catalogue, then runs the main window's event loop.
 */
#include "shell/startup.h"

#include <QApplication>
#include <QMessageBox>

#include "catalogue/catalogue.h"
#include "shell/main_window.h"
#include "shell/program_info.h"
#include "shell/splash.h"

namespace keln::wiz {

void InstallMessageBoxHook() {
    SetMessageHook([](const std::string& text) {
        QMessageBox::warning(QApplication::activeWindow(), "Keln Wizard", QString::fromStdString(text));
    });
}

int RunWizard(int argc, char** argv) {
    const std::vector<ModuleVersion> modules = ProgramModules();
    QApplication app(argc, argv);
    // Installed before InitCatalogue, so messages raised while the catalogue is built already
    // appear as boxes.
    InstallMessageBoxHook();

    const TPROGINFO info = WizardProgramInfo(modules);
    // The returned window is not kept, because it closes and deletes itself.
    ShowSplashForm(info, 1);

    MAXLINELENGTH = 54;
    INDENT = 3;
    InitCatalogue();

    MainWindow window(info);
    window.show();
    return app.exec();
}

}  // namespace keln::wiz
