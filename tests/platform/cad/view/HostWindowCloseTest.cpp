// Closing the built-in host's window (its close box and File > Exit) or one of its drawings
// (File > Close Drawing) never lets unsaved changes go unasked: for each changed drawing the
// user saves, lets the changes go, or keeps it open.

#include "platform/cad/Block.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/ui/DialogRecorder.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;
using cad::view::HostWindow;

class HostWindowCloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = MemoryHost::create("15.0");
        host->setDrawingFiles(std::make_shared<cad::memory::DxfDrawingFiles>());
        window = std::make_unique<HostWindow>(host);
    }

    // A drawing saved to `name` and opened from there, as the active one.
    std::shared_ptr<MemoryDocument> openSaved(const QString& name) {
        const QString path = folder.filePath(name);
        auto maker = MemoryHost::create("15.0");
        maker->document(0)->ModelSpace()->AddCircle({0, 0, 0}, 5);
        cad::memory::DxfDrawingFiles().saveDrawing(path, *maker->document(0));
        EXPECT_TRUE(window->openDrawing(path));
        return host->activeDocument();
    }
    // A run of a tool that adds a line, ended as a run ends.
    static void change(MemoryDocument& document) {
        document.ModelSpace()->AddLine({0, 0, 0}, {10, 10, 0});
        document.changeSummary().report();
    }
    // The File menu's entry, chosen.
    void choose(const QString& text) {
        for (QAction* menu : window->menuBar()->actions())
            for (QAction* action : menu->menu()->actions())
                if (action->text() == text) return action->trigger();
        ADD_FAILURE() << "no menu entry " << text.toStdString();
    }
    static QByteArray bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ui::DialogRecorder dialogs;
    ui::ScopedDialogs installed{dialogs};
    QTemporaryDir folder;
    std::shared_ptr<MemoryHost> host;
    std::unique_ptr<HostWindow> window;
};

TEST_F(HostWindowCloseTest, EachAnswerToTheQuestionOfAChangedDrawing) {
    const struct {
        const char* name;
        bool changed;
        std::optional<ui::Answer> answer;  // none: no question expected
        bool closes;
        bool saved;
    } cases[] = {
        {"unchanged", false, std::nullopt, true, false},
        {"cancel", true, ui::Answer::Cancel, false, false},
        {"no", true, ui::Answer::No, true, false},
        {"yes", true, ui::Answer::Yes, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        dialogs.clear();
        const auto document = openSaved(QStringLiteral("%1.dxf").arg(QLatin1String(c.name)));
        const QString path = document->filePath();
        const QByteArray before = bytes(path);
        if (c.changed) change(*document);
        if (c.answer) dialogs.queueAnswer(*c.answer);
        choose(QStringLiteral("E&xit"));
        ASSERT_EQ(dialogs.messages().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            const ui::MessageBoxRequest& question = dialogs.messages()[0];
            EXPECT_EQ(question.text, QStringLiteral("Save changes to %1.dxf?").arg(QLatin1String(c.name)));
            EXPECT_EQ(question.buttons, ui::Buttons::YesNoCancel);
        }
        EXPECT_EQ(host->isClosed(), c.closes);
        EXPECT_EQ(bytes(path) != before, c.saved);
    }
}

TEST_F(HostWindowCloseTest, EveryChangedDrawingIsAskedAboutAndANewOneIsGivenAName) {
    // A new drawing of its own and a drawing from a file, both changed.
    change(*host->document(0));
    const auto fromFile = openSaved(QStringLiteral("plan.dxf"));
    change(*fromFile);
    const QByteArray planBefore = bytes(fromFile->filePath());

    // Yes for the new drawing, but its name is not given: nothing closes, nothing more is asked.
    dialogs.queueAnswer(ui::Answer::Yes);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs().size(), 1u);
    EXPECT_FALSE(host->isClosed());

    // Again, with a name for the new one and No for the other.
    const QString named = folder.filePath(QStringLiteral("new.dxf"));
    dialogs.queueAnswer(ui::Answer::Yes);
    dialogs.queueFile(named);
    dialogs.queueAnswer(ui::Answer::No);
    EXPECT_TRUE(window->close());
    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.messages()[2].text, QStringLiteral("Save changes to plan.dxf?"));
    EXPECT_TRUE(host->isClosed());
    EXPECT_TRUE(QFile::exists(named));
    EXPECT_EQ(bytes(folder.filePath(QStringLiteral("plan.dxf"))), planBefore);
}

TEST_F(HostWindowCloseTest, ClosingOneDrawingAsksAboutItAloneAndASavedDrawingIsNotAsked) {
    const auto first = openSaved(QStringLiteral("first.dxf"));
    change(*first);
    const auto second = openSaved(QStringLiteral("second.dxf"));
    change(*second);
    choose(QStringLiteral("&Save"));  // the active one, the second
    EXPECT_TRUE(dialogs.messages().empty());
    choose(QStringLiteral("&Close Drawing"));
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_EQ(host->documentCount(), 2);
    ASSERT_EQ(host->activeDocument(), first);

    dialogs.queueAnswer(ui::Answer::Cancel);
    choose(QStringLiteral("&Close Drawing"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Save changes to first.dxf?"));
    EXPECT_EQ(host->activeDocument(), first);

    dialogs.queueAnswer(ui::Answer::No);
    choose(QStringLiteral("&Close Drawing"));
    EXPECT_EQ(host->documentCount(), 1);  // the new drawing the host began with
    EXPECT_NE(host->activeDocument(), first);
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

}  // namespace
