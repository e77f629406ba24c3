#include "platform/cad/memory/AfterRun.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <utility>

namespace cad::memory {

AfterRun::AfterRun(std::function<void()> work) : work_(std::move(work)) {}

AfterRun::~AfterRun() = default;

bool AfterRun::start(int milliseconds) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) return false;
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        timer_->setSingleShot(true);
        QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { work_(); });
    }
    timer_->start(milliseconds);
    return true;
}

void AfterRun::stop() {
    if (timer_) timer_->stop();
}

}  // namespace cad::memory
