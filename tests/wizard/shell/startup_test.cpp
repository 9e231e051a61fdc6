// Program information, the version line and the splash window.
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "keln01.h"
#include "shell/program_info.h"
#include "shell/splash.h"
#include "shell_fixture.h"

using namespace keln::wiz;

// Qt Test runs each private slot as a test. A slot ending in _data supplies rows to the test of
// the same name, which reads each row with QFETCH in the order the columns were added.
class StartupTest : public QObject {
    Q_OBJECT

private:
    // Takes the real module list, so the fixed numbers that programInformation, versionCaption and
    // splashWindow expect hold only while ProgramModules reports those levels.
    static TPROGINFO Info() { return WizardProgramInfo(ProgramModules()); }

private slots:
    void programInformation() {
        const TPROGINFO p = Info();
        QCOMPARE(p.PRG_NAME, std::string("Keln Wizard"));
        QCOMPARE(p.PRG_DESC, std::string("Queueing calculation library"));
        QCOMPARE(p.PRG_VERMAJOR, 8);
        QCOMPARE(p.PRG_VERMINOR, 0);
        QCOMPARE(p.PRG_CHANGELEVEL, 508);  // the program module's level, above the library's 507
        QCOMPARE(p.PRG_SPLASHDELAY, 2000);
        // The library's level is the one `keln version` prints.
        QCOMPARE(p.LIBRARY_CHANGELEVEL, KelnChangeLevel(0));
        // Only the start of the caption is checked, so text after the build number, such as a note
        // on the library's level, does not fail the test.
        QVERIFY(WindowCaption(p).starts_with("Keln Wizard - Version 8.00, Build 508"));
    }

    // The build number is the highest level of the wizard's modules and the library; where the library's
    // own level is not that number, the window's title and the splash say so.
    void buildNote_data() {
        QTest::addColumn<int>("wizard");
        QTest::addColumn<int>("library");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("note");
        // Here the wizard's 508 is above the library's 507, so the build is 508 and both the
        // caption and the note name the library's own level. In the other rows the library's level
        // is the build number, so the note is empty.
        QTest::newRow("the wizard changed last")
            << 508 << 507 << "Keln Wizard - Version 8.00, Build 508 (keln01 change level 507)"
            << "Build 508 is the wizard's; the keln01 library is at change level 507";
        QTest::newRow("both at one level") << 508 << 508 << "Keln Wizard - Version 8.00, Build 508" << "";
        QTest::newRow("the library changed last") << 508 << 612 << "Keln Wizard - Version 8.00, Build 612" << "";
    }
    void buildNote() {
        QFETCH(int, wizard);
        QFETCH(int, library);
        QFETCH(QString, caption);
        QFETCH(QString, note);
        // Only the change levels differ between rows. The library's module keeps zero date fields
        // because only its level matters here.
        const std::vector<ModuleVersion> modules{{"kelnwiz", wizard, 15, 12, 2017}, {"keln01", library, 0, 0, 0}};
        TPROGINFO p = WizardProgramInfo(modules);
        // The version is set by hand, so the expected "Version 8.00" texts do not depend on what
        // WizardProgramInfo reports.
        p.PRG_VERMAJOR = 8;
        p.PRG_VERMINOR = 0;
        QCOMPARE(QString::fromStdString(WindowCaption(p)), caption);
        QCOMPARE(QString::fromStdString(BuildNote(p)), note);
        QPointer<SplashWindow> s = ShowSplashForm(p, 1);
        QCOMPARE(s->versionLabel()->text(), QString("Version 8.00, Build %1").arg(std::max(wizard, library)));
        QCOMPARE(s->buildNoteLabel()->text(), note);
        // The note label is hidden when there is no note; since the splash is shown, visibility
        // follows the note alone.
        QCOMPARE(s->buildNoteLabel()->isVisible(), !note.isEmpty());
        // The splash is deleted at once, because this test never runs the event loop that its
        // timer needs.
        delete s;
    }

    void buildNumber_data() {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<int>("build");
        // An empty module list gives build 0. The last row shows that the highest level is found
        // wherever it sits in the list.
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("the program above the library") << QList<int>{508, 507} << 508;
        QTest::newRow("a newer library") << QList<int>{508, 612} << 612;
        QTest::newRow("the highest in the middle") << QList<int>{431, 612, 346} << 612;
    }
    void buildNumber() {
        QFETCH(QList<int>, levels);
        QFETCH(int, build);
        std::vector<ModuleVersion> modules;
        for (int level : levels) modules.push_back({"module", level, 1, 1, 2020});
        QCOMPARE(BuildNumber(modules), build);
        // The program information takes BuildNumber's result as its change level, rather than any
        // single module's level.
        QCOMPARE(WizardProgramInfo(modules).PRG_CHANGELEVEL, build);
    }

    void versionCaption_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("caption");
        // The minor number is padded to two digits; 12 already has two and is printed unchanged.
        QTest::newRow("minor 0 as two digits") << 8 << 0 << 508 << "Version 8.00, Build 508";
        QTest::newRow("minor 5 as two digits") << 8 << 5 << 508 << "Version 8.05, Build 508";
        QTest::newRow("minor 12") << 9 << 12 << 7 << "Version 9.12, Build 7";
    }
    void versionCaption() {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, build);
        QFETCH(QString, caption);
        // The version fields are overwritten, so each row's caption depends only on that row.
        TPROGINFO p = Info();
        p.PRG_VERMAJOR = major;
        p.PRG_VERMINOR = minor;
        p.PRG_CHANGELEVEL = build;
        QCOMPARE(QString::fromStdString(VersionCaption(p)), caption);
    }

    void splashWindow_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("mode 1 green") << 1 << QColor(176, 255, 176);  // 11599792 = 0xB0FFB0
        QTest::newRow("mode 2 blue") << 2 << QColor(221, 238, 255);   // 16772829 = 0xFFEEDD, blue high
    }
    void splashWindow() {
        QFETCH(int, mode);
        QFETCH(QColor, colour);
        QPointer<SplashWindow> s = ShowSplashForm(Info(), mode);
        QVERIFY(s);
        // The splash has a fixed size, and the panel geometry checked below is derived from it.
        QCOMPARE(s->size(), QSize(418, 194));
        QVERIFY(s->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(s->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(s->isVisible());
        QCOMPARE(test::Background(s), colour);
        QCOMPARE(test::Background(s->titleLabel()), colour);
        QCOMPARE(s->titleLabel()->text(), QString("Keln Wizard"));
        QCOMPARE(s->descriptionLabel()->text(), QString("Queueing calculation library"));
        QCOMPARE(s->versionLabel()->text(), QString("Version 8.00, Build 508"));
        QVERIFY(s->noticeLabel()->text().contains("2017-2026"));
        QCOMPARE(s->pictureStrip()->width(), 108);
        QVERIFY(!s->pictureStrip()->pixmap().isNull());
        // The panel sits inside the 3-pixel frame.
        QCOMPARE(s->panel()->geometry(), QRect(3, 3, 418 - 6, 194 - 6));
        // The interval is PRG_SPLASHDELAY, which programInformation shows to be 2000.
        QCOMPARE(s->timer()->interval(), 2000);
        QVERIFY(s->timer()->isActive());
        delete s;
    }

    void splashClosesByItself() {
        TPROGINFO p = Info();
        // A 60 ms delay lets the timer fire well within the 5000 ms wait below.
        p.PRG_SPLASHDELAY = 60;
        QPointer<SplashWindow> s = ShowSplashForm(p, 1);
        // Shown and painted without the event loop; only the loop's timer closes it.
        QVERIFY(s && s->isVisible());
        // QTRY_VERIFY_WITH_TIMEOUT spins the event loop, so the splash's timer can fire. The
        // QPointer turns null only when the window is destroyed, so closing must also delete it.
        QTRY_VERIFY_WITH_TIMEOUT(s.isNull(), 5000);
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs the slots. The moc
// include provides the meta-object code for a Q_OBJECT class defined in this .cpp.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
