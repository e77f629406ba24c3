#pragma once

// A tool window for tests of the palette and the tool-form framework, laid out as a test needs
// it. Header only: a test binary that includes it links forms.

#include "forms/ToolForm.h"
#include "forms/ToolForms.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace testsupport {

struct ProbeLayout {
    double width = 2700;
    double height = 6000;
    std::optional<QRectF> cancel = QRectF(420, 2400, 1095, 315);
    std::optional<QRectF> help = QRectF(420, 2900, 2100, 1800);
    bool strip = true;
    QString caption{};
    int border = forms::BorderFixedSingle;
    bool hasAction = true;
    bool cancelHides = false;
};

class ProbeForm : public forms::ToolForm {
public:
    ProbeForm(const QString& name, const ProbeLayout& layout) : forms::ToolForm(name), layout_(layout) {
        setCaption(layout.caption);
        setBorderStyle(layout.border);
        setGeometryTwips(QRectF(0, 0, layout.width, layout.height));
        if (layout.strip) MakeTitleStrip(QStringLiteral("브로프"));
        MakeCmd확인(QStringLiteral("확인"), QRectF(420, 1900, 1095, 315));
        if (layout.cancel) MakeCmd취소(*layout.cancel);
        if (layout.help) MakePic도움말(*layout.help, {QStringLiteral("도움말"), QStringLiteral("1. 시험")});
        setCancelHides(layout.cancelHides);
    }

    void Form_Load() override { ++loads; }
    void Cmd확인_Click() override {
        if (!layout_.hasAction) forms::ToolForm::Cmd확인_Click();
        ++actions;
        if (onAction) onAction();
    }

    int loads = 0;
    int actions = 0;
    std::function<void()> onAction;

private:
    ProbeLayout layout_;
};

// Registers a probe window under `name`; Get(name) then creates it on first use.
inline void RegisterProbe(const QString& name, ProbeLayout layout = {}) {
    forms::Forms().Register(name, [name, layout] { return std::make_unique<ProbeForm>(name, layout); });
}

inline ProbeForm& Probe(const QString& name) { return static_cast<ProbeForm&>(forms::Forms().Get(name)); }
inline ProbeForm* LoadedProbe(const QString& name) { return static_cast<ProbeForm*>(forms::Forms().Find(name)); }

}  // namespace testsupport
