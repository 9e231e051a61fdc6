// look.h -- colours and fonts of the wizard's windows. Colours are given as the numbers of the original
// design (blue in the high byte, red in the low one); fonts by the design's family with the closest family
// a Linux desktop has after it, so the same window looks alike where the first family is missing.
#ifndef KELN_WIZARD_SHELL_LOOK_H
#define KELN_WIZARD_SHELL_LOOK_H

#include <QColor>
#include <QFont>
#include <QStringList>

class QLabel;
class QWidget;

namespace keln::wiz::look {

// 0x00BBGGRR -> QColor.
inline QColor Bgr(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

inline const QColor kTopBar = Bgr(15724527);       // light grey: top bar and function body panels
inline const QColor kHeadingGrey = Bgr(14540253);  // function headings, the disabled definition box
inline const QColor kTitleBlue = Bgr(15780004);    // model title panel
inline const QColor kHeading = Bgr(8421631);       // calculator and code headings
inline const QColor kSplashGreen = Bgr(11599792);  // splash, mode 1
inline const QColor kSplashBlue = Bgr(16772829);   // splash, mode 2
inline const QColor kSplashFrame = Bgr(9539985);
inline const QColor kNavy = QColor(0, 0, 128);
inline const QColor kGood = QColor(127, 255, 127);
inline const QColor kBad = QColor(255, 127, 127);

enum class Family { SansSerif, Tahoma, Arial, TimesNewRoman, CourierNew };

// A font of `family` whose height is `pixels` (the design's font heights are pixel heights).
QFont PixelFont(Family family, int pixels, bool bold = false);
// A font of `family` in points (the function pages' buttons and headings are sized in points).
QFont PointFont(Family family, int points, bool bold = false);

// Fills the widget's background with `colour`.
void Paint(QWidget* w, const QColor& colour);
// Sets the colour of the widget's text.
void Ink(QWidget* w, const QColor& colour);

// A centred caption on a coloured panel: the design's headings and its model title.
void Caption(QLabel* label, const QFont& font, const QColor& background, const QColor& ink);

}  // namespace keln::wiz::look

#endif  // KELN_WIZARD_SHELL_LOOK_H
