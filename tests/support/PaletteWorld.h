#pragma once

// The palette as the program makes it, on a HostWorld desktop: the running built-in host,
// the fake desktop, recorded message boxes and a temporary program folder. The palette's
// Timer1 never ticks by itself in a test (there is no event loop); a test calls
// palette->Timer1_Timer() with the keys, foreground window and placements it has set.
//
//   class MyToolTest : public testsupport::PaletteTest {};
//   TEST_F(MyToolTest, ...) {
//       auto& form = world.showTool<Frm글자크기>("Cmd글자크기");  // loaded, beside its button
//       world.formControl<QLineEdit>(form, "Txt글자크기")->setText("2.5");
//       world.script().select({text});
//       form.Cmd확인_Click();
//       EXPECT_EQ(text->Height(), 2.5);
//   }
//
// Header only: a test binary that includes it links shell.

#include "forms/ShowToolForm.h"
#include "forms/ToolForms.h"
#include "shell/FrmTolvane.h"
#include "support/HostWorld.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace testsupport {

class PaletteWorld : public HostWorld {
public:
    explicit PaletteWorld(HostOptions options = {}) : HostWorld(options) {
        forms::Forms().Reset();
        forms::ResetToolWindows();
        palette = std::make_unique<shell::FrmTolvane>();
        paletteWindow = desktop.hWnd(palette.get());
    }

    ~PaletteWorld() {
        if (palette) palette->SetTimer1Enabled(false);
        forms::Forms().Reset();
        forms::ResetToolWindows();
        palette.reset();
        processDeletes();
    }

    // Form_Load; false when the program ended during it.
    bool load() { return palette->Form_Load(); }

    template <class T = QWidget>
    T* control(const QString& name) const {
        return palette->findChild<T*>(name);
    }
    template <class T = QWidget>
    static T* formControl(QWidget& form, const QString& name) {
        return form.findChild<T*>(name);
    }

    // Tool window T, loaded and shown beside the palette button `button` as its click does.
    template <class T>
    T& showTool(const QString& button) {
        T& form = forms::Forms().Get<T>();
        palette->ShowToolForm(form, palette->Button(button));
        return form;
    }

    // Windows unloaded from inside their own handlers are deleted once control returns to
    // the event loop; this does it now.
    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<shell::FrmTolvane> palette;
    desktop::Handle paletteWindow = desktop::NoWindow;
};

// The palette loaded against a release 15 host with one drawing and the host in front.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.load()); }
    PaletteWorld world;
};

}  // namespace testsupport
