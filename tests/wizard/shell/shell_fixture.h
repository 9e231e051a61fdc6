// Shared by the shell's tests: a fresh catalogue (every slot at its default) for each test, and the
// catalogue's developer messages collected instead of shown, so that a test fails on any of them.
#ifndef KELN_TESTS_WIZARD_SHELL_FIXTURE_H
#define KELN_TESTS_WIZARD_SHELL_FIXTURE_H

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <memory>
#include <string>

#include "catalogue/catalogue.h"

namespace keln::wiz::test {

class MessageLog {
public:
    MessageLog() {
        previous_ = SetMessageHook([this](const std::string& text) { lines_ << QString::fromStdString(text); });
    }
    ~MessageLog() { SetMessageHook(previous_); }
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
    MessageHook previous_;
};

// Ends the log and returns what was reported while it ran, one message a line.
inline QString Finish(std::unique_ptr<MessageLog>& log) {
    const QString text = log->lines().join('\n');
    log.reset();
    return text;
}

// Rebuilds the catalogue, which restores every parameter slot to its default test value.
inline void FreshCatalogue() {
    MAXLINELENGTH = 54;
    INDENT = 3;
    InitCatalogue();
}

inline int32_t Entry(const char* name) {
    const int32_t n = FindFunc(name);
    if (n == 0) qFatal("no catalogue entry %s", name);
    return n;
}

inline QColor Background(const QWidget* w) { return w->palette().color(QPalette::Window); }

}  // namespace keln::wiz::test

#endif  // KELN_TESTS_WIZARD_SHELL_FIXTURE_H
