/*
 * Lays out a layer window and runs its action on OK. The constructor stacks the title strip, a
 * white help panel sized by HelpHeight, and one row of buttons: OK at the left edge and cancel
 * flush with the content's right edge. It then sets the window height 200 twips below the buttons.
 */
#include "filters/LayerForm.h"

#include "filters/FilterForm.h"

#include <QLabel>
#include <QPushButton>

namespace filters {

namespace {

constexpr double LayerButtonWidth = 1095;
constexpr double LayerButtonHeight = 375;

}  // namespace

LayerForm::LayerForm(const QString& formName, const QString& reversedTitle, const QString& okCaption,
                     const QStringList& helpLines, void (*action)())
    : forms::ToolForm(formName), action_(action) {
    setCaption(QString());
    setGeometryTwips({0, 0, FormWidth, 4000});
    MakeTitleStrip(reversedTitle);
    // Over the strip, the title label carries this name in these windows.
    Lbl세로제목->setObjectName(QStringLiteral("Frm필터Block"));
    const double helpHeight = HelpHeight(helpLines.size());
    QWidget* help = MakePic도움말({ContentLeft, 60, ContentWidth, helpHeight}, helpLines);
    help->setAutoFillBackground(true);
    QPalette white = help->palette();
    white.setColor(QPalette::Window, Qt::white);
    help->setPalette(white);
    // For example, a help height of 1000 puts the buttons at 1180 and the window height at 1180 +
    // 375 + 200 = 1755.
    const double buttonsTop = 60 + helpHeight + 120;
    MakeCmd확인(okCaption, {ContentLeft, buttonsTop, LayerButtonWidth, LayerButtonHeight});
    MakeCmd취소({ContentLeft + ContentWidth - LayerButtonWidth, buttonsTop, LayerButtonWidth, LayerButtonHeight});
    setHeight(buttonsTop + LayerButtonHeight + 200);
}

void LayerForm::Cmd확인_Click() {
    // The action outlives the window it starts by unloading.
    void (*action)() = action_;
    Unload();
    action();
}

}  // namespace filters
