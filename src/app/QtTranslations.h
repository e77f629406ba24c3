#pragma once

// Qt's own texts (the standard buttons of the message boxes, the file dialogs' captions) in the
// user's language, from the catalogues the system's Qt translations bring, so that a Korean box
// does not end in "Yes" and "No".

#include <QLocale>

#include <memory>

class QTranslator;

namespace app {

// Installs Qt's catalogue for the language; it stays installed while the result lives. Null
// when the system has none for that language (the texts stay Qt's English).
std::unique_ptr<QTranslator> InstallQtTranslations(const QLocale& language);

}  // namespace app
