#include "device/MediaBackend.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QtDebug>

namespace {
struct State {
    MediaBackend::Factories factories;
    bool installed = false;
    bool tried = false;
    QString path;
};

State &state()
{
    static State s;
    return s;
}

QStringList candidates()
{
    QStringList paths;
    if (!state().path.isEmpty())
        paths << state().path;
    else if (QCoreApplication::instance())
        paths << QCoreApplication::applicationDirPath() + QStringLiteral("/ampora_media");
#ifdef AMPORA_MEDIA_MODULE_DIR
    // Programs run from the build tree (tests, benchmarks) find it where CMake put it.
    if (state().path.isEmpty())
        paths << QStringLiteral(AMPORA_MEDIA_MODULE_DIR "/ampora_media");
#endif
    return paths;
}

void open()
{
    QStringList reasons;
    for (const QString &path : candidates()) {
        QLibrary module(path);
        // Every symbol bound now: one the program lacks fails here, not as a crash later.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        // Loading runs the module's registrar, which calls install(); the module stays loaded for good.
        if (module.load()) {
            if (state().installed)
                return;
            reasons << QStringLiteral("%1 installed nothing").arg(module.fileName());
        } else {
            reasons << module.errorString();
        }
    }
    qWarning("media module not loaded, so no camera, QR reading or sound: %s", qPrintable(reasons.join(u"; ")));
}
} // namespace

void MediaBackend::install(Factories factories)
{
    state().factories = std::move(factories);
    state().installed = true;
}

const MediaBackend::Factories &MediaBackend::factories()
{
    State &s = state();
    if (!s.installed && !s.tried) {
        s.tried = true;
        open();
    }
    return s.factories;
}

void MediaBackend::setModulePath(const QString &path)
{
    state().path = path;
    state().tried = false;
}
