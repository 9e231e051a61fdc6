// kelnwiz: the Keln Wizard.
#include "shell/startup.h"

int main(int argc, char** argv) { return keln::wiz::RunWizard(argc, argv); }
