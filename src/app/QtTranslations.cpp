#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

std::unique_ptr<QTranslator> InstallQtTranslations(const QLocale& language) {
    // "qt_<language>" gathers the catalogues of Qt's modules (qtbase_<language> and the others).
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(language, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
    return translator;
}

}  // namespace app
