// startup.h -- the wizard's start-up: program information, splash window, code layout settings, catalogue,
// main window, event loop.
#ifndef KELN_WIZARD_SHELL_STARTUP_H
#define KELN_WIZARD_SHELL_STARTUP_H

namespace keln::wiz {

// Shows the catalogue's developer-level messages in a message box over the active window.
void InstallMessageBoxHook();

// Runs the wizard until its main window closes; returns the event loop's exit code.
int RunWizard(int argc, char** argv);

}  // namespace keln::wiz

#endif  // KELN_WIZARD_SHELL_STARTUP_H
