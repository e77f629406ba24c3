#pragma once

// The shared text list window belongs to the palette; tools that write lines into it reach
// it through this small view, which the palette installs.

#include <QString>

#include <functional>

class QWidget;

namespace host {

class TextListWindow {
public:
    virtual ~TextListWindow() = default;
    // The window itself (for showing it and making it topmost).
    virtual QWidget* Window() = 0;
    // Its box's text, lines ending in CR LF.
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual void SetWidthTwips(double twips) = 0;
};

// The one window, created hidden when none exists; nullptr while no palette installed it.
TextListWindow* TextList();
void SetTextListProvider(std::function<TextListWindow*()> provider);

}  // namespace host
