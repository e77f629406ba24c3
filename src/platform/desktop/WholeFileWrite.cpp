#include "platform/desktop/WholeFileWrite.h"

#include <QFileDevice>

namespace desktop {

namespace {

// The device's reason, or a plain one where the system gave none (a partial write).
QString ReasonOf(const QIODevice& device) {
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    if (file && file->error() == QFileDevice::NoError) return QStringLiteral("the disk may be full");
    const QString reason = device.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error")) return QStringLiteral("the disk may be full");
    return reason;
}

}  // namespace

QString WriteWhole(QIODevice& device, QByteArrayView bytes) {
    const char* data = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = device.write(data, left);
        if (written <= 0) return ReasonOf(device);
        data += written;
        left -= written;
    }
    return {};
}

QString CommitWhole(QSaveFile& file) {
    if (!file.flush()) {
        const QString reason = ReasonOf(file);
        file.cancelWriting();  // the temporary file goes with `file`; the target is not touched
        return reason;
    }
    if (!file.commit()) return ReasonOf(file);
    return {};
}

QString SaveWholeFile(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    // Unbuffered, each write reaches the system at once and a failing one gives its reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    const QString reason = WriteWhole(file, bytes);
    if (!reason.isEmpty()) {
        file.cancelWriting();
        return reason;
    }
    return CommitWhole(file);
}

}  // namespace desktop
