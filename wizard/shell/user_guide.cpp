#include "shell/user_guide.h"

#include <QDir>
#include <QFileInfo>

namespace keln::wiz {

QStringList UserGuidePlaces(const QString& program_dir, const QString& current_dir) {
    const QDir program(program_dir);
    // KELN_BIN_TO_DOC: the way from the installed program's folder to the installed documentation,
    // "../share/doc/keln" under the usual prefixes; the build passes it in.
    const QString candidates[] = {
        program.filePath(kUserGuide),
        program.filePath(QString("docs/") + kUserGuide),
        program.filePath(QString(KELN_BIN_TO_DOC) + "/" + kUserGuide),
        QDir(current_dir).filePath(kUserGuide),
    };
    QStringList places;
    for (const QString& c : candidates) {
        const QString path = QDir::cleanPath(QFileInfo(c).absoluteFilePath());
        if (!places.contains(path)) places << path;
    }
    return places;
}

QString FindUserGuide(const QStringList& places) {
    for (const QString& p : places)
        if (QFileInfo(p).isFile()) return p;
    return {};
}

QString UserGuideMissing(const QStringList& places) {
    return QString("The user guide %1 was not found. The wizard looked for it in:\n\n%2")
        .arg(kUserGuide, places.join('\n'));
}

}  // namespace keln::wiz
