/*
 * Lays out a QTabBar with west-side tabs over a set of full-size pages, one per tab, and shows
 * only the current tab's page. The tabs and pages are kept in step by index: AddTab appends to
 * both, and the bar's currentChanged signal switches which page is visible.
 */
#include "shell/TabControl.h"

#include "platform/ui/Twips.h"

#include <QTabBar>

namespace shell {

namespace {
// Width of the column of tabs; the buttons begin just right of it.
constexpr double TabColumnWidth = 285;
}  // namespace

TabControl::TabControl(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    bar_->setShape(QTabBar::RoundedWest);
    bar_->setExpanding(true);
    bar_->setDrawBase(false);
    // With index -1, when no tab is current, every page is hidden.
    QObject::connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i]->setVisible(static_cast<int>(i) == index);
    });
}

QWidget* TabControl::AddTab(const QString& caption) {
    auto* page = new QWidget(this);
    pages_.push_back(page);
    bar_->addTab(caption);
    // Set here as well as by the signal, so that a page added after the current tab starts out
    // hidden.
    page->setVisible(bar_->currentIndex() == static_cast<int>(pages_.size()) - 1);
    Layout();
    return page;
}

int TabControl::Tabs() const { return bar_->count(); }
QString TabControl::TabCaption(int index) const { return bar_->tabText(index); }
int TabControl::Tab() const { return bar_->currentIndex(); }
void TabControl::setTab(int index) { bar_->setCurrentIndex(index); }

QWidget* TabControl::Page(int index) const {
    // An index out of range returns null instead of a page.
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : nullptr;
}

void TabControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void TabControl::Layout() {
    // Every page covers the whole control; the bar is raised afterwards so that it stays on top of
    // pages added later.
    for (QWidget* page : pages_) page->setGeometry(rect());
    bar_->setGeometry(0, 0, ui::toPixelsX(TabColumnWidth), height());
    bar_->raise();
}

}  // namespace shell
