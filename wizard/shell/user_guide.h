// user_guide.h -- where the Help button looks for the user guide kelnug.pdf: beside the program (in a build
// tree, the folder that holds kelnwiz, or its docs folder), in the documentation folder of an installation
// (share/doc/keln beside the program's bin), and in the current folder. The guide is found wherever the
// program was started from; when it is not, the user is told every place that was looked in.
#ifndef KELN_WIZARD_SHELL_USER_GUIDE_H
#define KELN_WIZARD_SHELL_USER_GUIDE_H

#include <QString>
#include <QStringList>

namespace keln::wiz {

inline constexpr const char* kUserGuide = "kelnug.pdf";

// The paths the guide may have, in the order they are tried, each absolute and cleaned, without repeats.
QStringList UserGuidePlaces(const QString& program_dir, const QString& current_dir);

// The first of `places` that is a file; empty when none is.
QString FindUserGuide(const QStringList& places);

// What to tell the user when no place holds the guide.
QString UserGuideMissing(const QStringList& places);

}  // namespace keln::wiz

#endif  // KELN_WIZARD_SHELL_USER_GUIDE_H
