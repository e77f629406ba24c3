#pragma once

// The palette's tab control: the tabs in one column along its left edge, and one page per
// tab covering the whole control, so that a button's place on its page is its place within
// the tab control.

#include <QString>
#include <QWidget>

#include <vector>

class QTabBar;

namespace shell {

class TabControl : public QWidget {
public:
    explicit TabControl(QWidget* parent = nullptr);

    // Adds a tab with its page; returns the page.
    QWidget* AddTab(const QString& caption);
    int Tabs() const;
    QString TabCaption(int index) const;
    // The selected tab (from 0).
    int Tab() const;
    void setTab(int index);
    QWidget* Page(int index) const;
    QTabBar* Bar() const { return bar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();

    QTabBar* bar_;
    std::vector<QWidget*> pages_;
};

}  // namespace shell
