#pragma once

// The palette loaded against a built-in host, with a tool window of the geometry family shown
// at its button, entities made in a line each, and a running workbook when a test needs one.

#include "forms/ToolForms.h"
#include "platform/cad/Cad.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/RunningInstance.h"
#include "support/PaletteWorld.h"

#include <memory>
#include <optional>

namespace geometry {

class GeometryWorld {
public:
    explicit GeometryWorld(const QString& version = QStringLiteral("15.0")) : world({.version = version}) {
        EXPECT_TRUE(world.load());
    }

    template <class T>
    T& Show(const QString& button) {
        auto& form = forms::Forms().Get<T>();
        world.palette->ShowToolForm(form, world.palette->Button(button));
        return form;
    }

    cad::Block& Model() { return *world.doc()->ModelSpace(); }
    std::shared_ptr<cad::Line> Line(cad::Point3 a, cad::Point3 b) { return Model().AddLine(a, b); }
    std::shared_ptr<cad::Text> Text(const QString& s, cad::Point3 at, double h = 2.5) {
        return Model().AddText(s, at, h);
    }

    // Every text of model space, in drawing order.
    std::vector<std::shared_ptr<cad::Text>> Texts() {
        std::vector<std::shared_ptr<cad::Text>> texts;
        for (int i = 0; i < Model().Count(); ++i)
            if (auto t = cad::entityAs<cad::Text>(Model().Item(i))) texts.push_back(t);
        return texts;
    }
    std::vector<QString> TextStrings() {
        std::vector<QString> strings;
        for (const auto& t : Texts()) strings.push_back(t->TextString());
        return strings;
    }

    // A running workbook with its cursor at (row, column).
    excel::Application& Workbook(int row = 1, int column = 1) {
        excelApp = std::make_shared<excel::Application>();
        excelApp->addWorkbook(QStringLiteral("Book1"));
        excelApp->Cells(row, column).Select();
        excelInstalled.emplace(excelApp);
        return *excelApp;
    }
    void NoWorkbook() { excelInstalled.emplace(nullptr); }

    std::int16_t Osmode() { return static_cast<std::int16_t>(world.doc()->GetVariable("OSMODE").toInt()); }

    testsupport::PaletteWorld world;
    std::shared_ptr<excel::Application> excelApp;
    std::optional<excel::ScopedRunningInstance> excelInstalled;
};

}  // namespace geometry
