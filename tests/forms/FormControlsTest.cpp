// Text boxes and editable lists take texts of any length and give them back whole: the
// settings files fill them with whatever their lines hold.

#include "forms/FormControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(FormControls, BoxesKeepLongTextsWhole) {
    QWidget parent;
    const QString longText = QStringLiteral("C:\\도면\\") + QString(100000, u'x');
    QLineEdit* box = forms::MakeTextBox(&parent, QStringLiteral("Txt"), longText, {0, 0, 1000, 300});
    EXPECT_EQ(box->text(), longText);
    box->setText(longText + longText);
    EXPECT_EQ(box->text().size(), 2 * longText.size());
    QComboBox* list = forms::MakeComboBox(&parent, QStringLiteral("Cbo"), {QStringLiteral("a")}, {0, 0, 1000, 300});
    list->setEditText(longText);
    EXPECT_EQ(list->currentText(), longText);
}

}  // namespace
