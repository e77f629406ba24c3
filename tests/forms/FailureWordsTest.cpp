// What the user reads when a tool meets a failure of the host: the palette's Korean for what a
// user can cause, nothing at all for an answer the user gave (Escape, Enter with nothing).

#include "forms/ActionFrame.h"
#include "forms/HandlerGuard.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <gtest/gtest.h>

namespace {

QString LineFor(const cad::Error& failure) {
    try {
        throw failure;
    } catch (...) {
        return forms::FailureLine(std::current_exception());
    }
}

TEST(FailureWords, WhatAUserCanCauseIsToldInThePalettesWords) {
    const struct {
        cad::ErrorKind kind;
        const char* hostText;
        const char* line;
    } cases[] = {
        {cad::ErrorKind::KeyNotFound, "No drawing is open", "AutoCAD 오류: 열린 도면이 없습니다."},
        {cad::ErrorKind::InvalidInput, "On locked layer", "AutoCAD 오류: 잠긴 레이어에 있는 객체는 바꿀 수 없습니다."},
        {cad::ErrorKind::Missed, "Nothing selected", "AutoCAD 오류: 선택한 곳에 객체가 없습니다."},
        {cad::ErrorKind::ObjectErased, "Object was erased", "AutoCAD 오류: 지워진 객체입니다."},
        {cad::ErrorKind::HostGone, "The host has closed", "AutoCAD 연결 오류: AutoCAD가 닫혔습니다."},
        {cad::ErrorKind::InvalidInput, "Invalid text height", "AutoCAD 오류: 글자 높이로 쓸 수 없는 값입니다."},
        {cad::ErrorKind::InvalidInput, "No layer named 철근", "AutoCAD 오류: 레이어 철근 이(가) 없습니다."},
        // The program's own descriptions are Korean already.
        {cad::ErrorKind::KeyNotFound, "열린 도면이 없습니다.", "AutoCAD 오류: 열린 도면이 없습니다."},
        // Others by their kind, the host's words kept beside for whoever looks into it.
        {cad::ErrorKind::InvalidInput, "Invalid vertex index",
         "AutoCAD 오류: AutoCAD가 받아들이지 않는 값입니다. (Invalid vertex index)"},
        {cad::ErrorKind::HostBusy, "The host is waiting for the user",
         "AutoCAD 오류: AutoCAD가 다른 입력을 기다리고 있습니다. (The host is waiting for the user)"},
        // The user's own answers.
        {cad::ErrorKind::Cancelled, "Cancelled", ""},
        {cad::ErrorKind::NoInput, "No input", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineFor(cad::Error(c.kind, QString::fromUtf8(c.hostText))), QString::fromUtf8(c.line)) << c.hostText;
    }
}

// Enter with nothing typed at a point prompt ends the tool as Escape does: the frame cleans up
// and the message line stays empty.
class PaletteFailures : public testsupport::PaletteTest {};

TEST_F(PaletteFailures, AnEmptyAnswerAtAPointEndsTheRunWithoutAWord) {
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Enter");
        world.palette->SetMessage(QString());
        world.palette->SetTimer1Enabled(true);
        if (escape)
            world.script().escape();
        else
            world.script().enter();
        bool drawn = false;
        forms::SelectionAction action;
        action.select = [&]() -> cad::SelectionSetPtr {
            host::Doc().Utility()->GetPoint(QStringLiteral("Pick Point : "));
            drawn = true;
            return nullptr;
        };
        EXPECT_FALSE(forms::RunSelectionAction(nullptr, action));
        EXPECT_FALSE(drawn);
        EXPECT_EQ(world.palette->Message(), QString());
        EXPECT_TRUE(world.palette->Timer1Enabled());

        if (escape)
            world.script().escape();
        else
            world.script().enter();
        EXPECT_FALSE(forms::RunGuarded([] { host::Doc().Utility()->GetPoint(QStringLiteral("Pick Point : ")); }));
        EXPECT_EQ(world.palette->Message(), QString());
    }
}

// A text on a locked layer: the run stops, and the user reads why in the palette's words, on the
// narrow message line and whole on the drawing's command line.
TEST_F(PaletteFailures, ALockedLayerIsToldInThePalettesWordsAndWholeOnTheCommandLine) {
    auto text = world.doc()->ModelSpace()->AddText(QStringLiteral("A"), {0, 0, 0}, 1);
    world.doc()->Layers()->Item(QStringLiteral("0"))->setLock(true);
    world.script().select({text});
    forms::SelectionAction action;
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [](const cad::EntityPtr& e) { cad::entityAs<cad::Text>(e)->setHeight(5); };
    EXPECT_FALSE(forms::RunSelectionAction(nullptr, action));
    const QString line = QStringLiteral("AutoCAD 오류: 잠긴 레이어에 있는 객체는 바꿀 수 없습니다.");
    EXPECT_EQ(world.palette->Message(), line);
    QStringList prompts;
    for (const auto& record : world.doc()->commandRecords())
        if (record.source == cad::memory::CommandRecord::Source::Prompt) prompts << record.text.trimmed();
    EXPECT_TRUE(prompts.contains(line)) << prompts.join('|').toStdString();
    EXPECT_EQ(text->Height(), 1);
}

}  // namespace
