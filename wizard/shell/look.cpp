/*
 * Builds fonts from an ordered list of families, so Qt uses the first one installed, and colours
 * widgets by changing a copy of their palette. PixelFont and PointFont share Font and differ only
 * in the unit of size; Caption combines alignment, font, Paint and Ink.
 */
#include "shell/look.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace keln::wiz::look {

namespace {

QStringList Families(Family f) {
    switch (f) {
        // Both are narrow faces: DejaVu Sans is a sixth wider, its condensed cut comes closest.
        case Family::SansSerif: return {"MS Sans Serif", "DejaVu Sans Condensed", "DejaVu Sans", "Sans Serif"};
        case Family::Tahoma: return {"Tahoma", "DejaVu Sans Condensed", "DejaVu Sans", "Sans Serif"};
        case Family::Arial: return {"Arial", "Liberation Sans", "DejaVu Sans", "Sans Serif"};
        case Family::TimesNewRoman: return {"Times New Roman", "Liberation Serif", "DejaVu Serif", "Serif"};
        case Family::CourierNew: return {"Courier New", "Liberation Mono", "DejaVu Sans Mono", "Monospace"};
    }
    // Reached only for a value outside the enum.
    return {};
}

QFont Font(Family family, bool bold) {
    QFont f;
    f.setFamilies(Families(family));
    f.setBold(bold);
    return f;
}

}  // namespace

QFont PixelFont(Family family, int pixels, bool bold) {
    QFont f = Font(family, bold);
    f.setPixelSize(pixels);
    return f;
}

QFont PointFont(Family family, int points, bool bold) {
    QFont f = Font(family, bold);
    f.setPointSize(points);
    return f;
}

void Paint(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    // Base is set as well as Window so that text widgets such as the code boxes, which paint with
    // Base, take the colour too.
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    // Without auto-fill a plain widget does not paint its Window colour.
    w->setAutoFillBackground(true);
}

void Ink(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

void Caption(QLabel* label, const QFont& font, const QColor& background, const QColor& ink) {
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    Paint(label, background);
    Ink(label, ink);
}

}  // namespace keln::wiz::look
