// The standard buttons of the message boxes read as the user's language has them, from Qt's
// own catalogues (Debian's qt6-translations-l10n, which scripts/setup installs).

#include "app/QtTranslations.h"

#include <QAbstractButton>
#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr auto kButtons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel};

QStringList ButtonTexts() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("기호 중복 오류"), QStringLiteral("계속하시겠습니까?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    QStringList texts;
    for (const QMessageBox::StandardButton b : kButtons) texts << box.button(b)->text();
    return texts;
}

bool HasHangul(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
}

TEST(QtTranslations, StandardButtonsReadInTheUsersLanguage) {
    const QString catalogues = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QDir(catalogues).exists(QStringLiteral("qtbase_ko.qm")))
        GTEST_SKIP() << "Qt's Korean catalogue is not installed in " << catalogues.toStdString()
                     << " (scripts/setup installs qt6-translations-l10n)";
    const QStringList english = ButtonTexts();
    EXPECT_EQ(english, (QStringList{"&Yes", "&No", "OK", "Cancel"}));
    {
        const std::unique_ptr<QTranslator> korean =
            app::InstallQtTranslations(QLocale(QLocale::Korean, QLocale::SouthKorea));
        ASSERT_NE(korean, nullptr);
        const QStringList texts = ButtonTexts();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(HasHangul(texts[i])) << english[i].toStdString() << " reads " << texts[i].toStdString();
        }
    }
    // Gone with the translator: Qt's English again.
    EXPECT_EQ(ButtonTexts(), english);
}

TEST(QtTranslations, ALanguageWithoutACatalogueKeepsQtsEnglish) {
    const std::unique_ptr<QTranslator> none = app::InstallQtTranslations(QLocale(QLocale::Zulu, QLocale::SouthAfrica));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(ButtonTexts(), (QStringList{"&Yes", "&No", "OK", "Cancel"}));
}

}  // namespace
