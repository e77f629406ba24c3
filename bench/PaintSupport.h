#pragma once

// What the repaint benchmarks share: wall-clock milliseconds of one piece of work (a repaint
// waits on the paint engine, not only on this thread) and a drawing written to a file and
// opened through the built-in host, as a user opens it.

#include "platform/cad/Cad.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace bench {

inline double wallMs(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Null when the file cannot be written or the host refuses it.
inline std::shared_ptr<cad::memory::MemoryDocument> openedDrawing(cad::memory::MemoryHost& host, const QString& path,
                                                                  const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return nullptr;
    file.write(content);
    file.close();
    return std::dynamic_pointer_cast<cad::memory::MemoryDocument>(host.Documents()->Open(path));
}

}  // namespace bench
