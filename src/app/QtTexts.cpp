/*
 * Installs Qt's Simplified Chinese catalogue for Qt's own texts at most once. The static
 * initialiser runs only on the first call, so a failed load is warned about once and never
 * retried.
 */
#include "app/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void QtTexts::install()
{
    static const bool once = [] {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // The catalogue is memory-mapped, not read.
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
            qWarning("Qt's Chinese texts (qtbase_zh_CN.qm) are not in %s: Qt's own dialogs stay in English.",
                qPrintable(folder));
            delete translator;
            return false;
        }
        return QCoreApplication::installTranslator(translator);
    }();
    Q_UNUSED(once);
}
