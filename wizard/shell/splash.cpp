/*
 * Builds the start-up splash window: a banner strip and centred text labels inside a sunken panel,
 * framed by a line drawn in paintEvent. The constructor creates every child widget, picks green or
 * blue from the mode and fills the labels from the TPROGINFO texts. It also starts a single-shot
 * timer that closes the window, which then deletes itself. resizeEvent keeps the panel inset by
 * the frame's pen width, and ShowSplashForm shows the window and paints it at once.
 */
#include "shell/splash.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/look.h"

namespace keln::wiz {

namespace {

constexpr int kWidth = 418;
constexpr int kHeight = 194;
constexpr int kStripWidth = 108;

// The two banners: a vertical fade with a few rising bars, as a staffing chart, in green or in blue.
QPixmap Banner(const QColor& light, const QColor& dark) {
    QPixmap pm(kStripWidth, kHeight);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, kHeight);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    const int bars[] = {30, 55, 80, 62, 95};
    for (int i = 0; i < 5; ++i) p.drawRect(14 + i * 17, kHeight - 30 - bars[i], 11, bars[i]);
    return pm;
}

}  // namespace

SplashWindow::SplashWindow(const TPROGINFO& info, int mode)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      timer_(new QTimer(this)),
      panel_(new QFrame(this)),
      picture_(new QLabel(panel_)),
      title_(new QLabel(panel_)),
      description_(new QLabel(panel_)),
      version_(new QLabel(panel_)),
      build_note_(new QLabel(panel_)),
      notice_(new QLabel(panel_)) {
    setObjectName("splash");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kWidth, kHeight);
    // The window is centred on the primary screen's available area; with no primary screen it
    // keeps its default position.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));

    const QPixmap green = Banner(look::kSplashGreen, QColor(40, 140, 60));
    const QPixmap blue = Banner(look::kSplashBlue, QColor(40, 80, 160));
    // Any mode other than 2 gives the green picture and the green colour below.
    picture_->setPixmap(mode == 2 ? blue : green);
    picture_->setFixedWidth(kStripWidth);

    const QColor colour = mode == 2 ? look::kSplashBlue : look::kSplashGreen;
    look::Paint(this, colour);
    look::Paint(panel_, colour);
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setLineWidth(2);

    title_->setText(QString::fromStdString(info.PRG_NAME));
    title_->setFont(look::PixelFont(look::Family::TimesNewRoman, 24, true));
    description_->setText(QString::fromStdString(info.PRG_DESC));
    description_->setFont(look::PixelFont(look::Family::TimesNewRoman, 16, true));
    description_->setWordWrap(true);
    version_->setText(QString::fromStdString(VersionCaption(info)));
    version_->setFont(look::PixelFont(look::Family::SansSerif, 11));
    build_note_->setText(QString::fromStdString(BuildNote(info)));
    build_note_->setFont(look::PixelFont(look::Family::SansSerif, 10));
    build_note_->setWordWrap(true);
    // Hidden when BuildNote is empty, that is when the library level is unknown or equals the
    // build number, so no blank row takes space.
    build_note_->setVisible(!build_note_->text().isEmpty());
    notice_->setText(QString::fromStdString(OwnershipNotice(info)));
    notice_->setFont(look::PixelFont(look::Family::SansSerif, 11));
    notice_->setWordWrap(true);
    for (QLabel* l : {title_, description_, version_, build_note_, notice_}) {
        l->setAlignment(Qt::AlignCenter);
        look::Paint(l, colour);
    }

    auto* texts = new QVBoxLayout;
    texts->addWidget(title_);
    // The description takes the spare height, leaving the other labels at their natural size.
    texts->addWidget(description_, 1);
    texts->addWidget(version_);
    texts->addWidget(build_note_);
    texts->addWidget(notice_);
    auto* row = new QHBoxLayout(panel_);
    row->setContentsMargins(2, 2, 6, 6);
    row->addWidget(picture_);
    row->addLayout(texts, 1);

    timer_->setSingleShot(true);
    timer_->setInterval(info.PRG_SPLASHDELAY);
    // Because of WA_DeleteOnClose, close() deletes the window, and the timer, a child, goes with
    // it.
    connect(timer_, &QTimer::timeout, this, [this] {
        timer_->stop();
        close();
    });
    timer_->start();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(look::kSplashFrame, kFramePen);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void SplashWindow::resizeEvent(QResizeEvent*) {
    // Leaves a kFramePen-wide border uncovered so that the frame drawn in paintEvent shows around
    // the panel.
    panel_->setGeometry(rect().adjusted(kFramePen, kFramePen, -kFramePen, -kFramePen));
}

SplashWindow* ShowSplashForm(const TPROGINFO& info, int mode) {
    auto* w = new SplashWindow(info, mode);
    w->show();
    // repaint paints at once, and processEvents without user input lets the window appear before
    // the caller goes on to blocking work such as building the catalogue.
    w->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return w;
}

}  // namespace keln::wiz
