// A tool run from the palette against the built-in host: the host's command line then says
// what the run changed, once.

#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"
#include "text/Frm글자크기.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include <gmock/gmock.h>

namespace {

using text::Frm글자크기;

class ChangeSummaryPaletteTest : public testsupport::PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        auto ms = world.doc()->ModelSpace();
        a = ms->AddText("A", {0, 0, 0}, 4);
        b = ms->AddText("B", {0, 10, 0}, 4);
        ms->AddLine({0, 0, 0}, {10, 0, 0});
        settle();
        before = world.doc()->commandRecords().size();
    }

    // The event loop runs once the tool's handler has returned, as in the program.
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // Lines the host wrote about changes since SetUp (the tool's own prompts left out).
    QStringList changeLines() const {
        static const QRegularExpression summary(QStringLiteral("(added|changed|erased)\\.$"));
        QStringList lines;
        const auto& records = world.doc()->commandRecords();
        for (std::size_t i = before; i < records.size(); ++i)
            if (records[i].source == cad::memory::CommandRecord::Source::Prompt && records[i].text.contains(summary))
                lines << records[i].text;
        return lines;
    }

    Frm글자크기& heightWindow(const char* height) {
        auto& form = world.showTool<Frm글자크기>(QStringLiteral("Cmd글자크기"));
        form.Opt글자높이->setChecked(true);
        form.Txt글자크기->setText(QString::fromUtf8(height));
        return form;
    }

    std::shared_ptr<cad::Text> a, b;
    std::size_t before = 0;
};

TEST_F(ChangeSummaryPaletteTest, AToolRunWritesOneLineOfWhatItChanged) {
    auto& form = heightWindow("3.5");
    world.script().select({a, b});
    form.Cmd확인_Click();
    settle();
    ASSERT_DOUBLE_EQ(a->Height(), 3.5);
    EXPECT_EQ(changeLines(), QStringList{"2 texts changed."});

    // The next run has a line of its own.
    form.Txt글자크기->setText(QStringLiteral("5"));
    world.script().select({b});
    form.Cmd확인_Click();
    settle();
    EXPECT_EQ(changeLines(), (QStringList{"2 texts changed.", "1 text changed."}));
}

TEST_F(ChangeSummaryPaletteTest, AToolCancelledBeforeAnyChangeWritesNothing) {
    auto& form = heightWindow("3.5");
    world.script().escape();
    form.Cmd확인_Click();
    settle();
    EXPECT_DOUBLE_EQ(a->Height(), 4);
    EXPECT_EQ(changeLines(), QStringList{});
}

}  // namespace
