#include "platform/cad/Error.h"

namespace cad {

int errorNumber(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::NotRunning: return 429;
    case ErrorKind::HostGone: return 462;
    case ErrorKind::HostBusy: return -2147418111;
    case ErrorKind::Cancelled: return -2145320928;
    case ErrorKind::NoInput: return -2145320927;
    case ErrorKind::Missed: return -2145320926;
    case ErrorKind::NotSupported: return 438;
    case ErrorKind::InvalidInput: return -2145386493;
    case ErrorKind::InvalidFilter: return -2145386492;
    case ErrorKind::KeyNotFound: return -2145386476;
    case ErrorKind::DuplicateKey: return -2145386475;
    case ErrorKind::ObjectErased: return -2145386420;
    case ErrorKind::SetDeleted: return -2145386419;
    case ErrorKind::FileError: return -2145386418;
    }
    return 0;
}

QString errorKindName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::NotRunning: return QStringLiteral("NotRunning");
    case ErrorKind::HostGone: return QStringLiteral("HostGone");
    case ErrorKind::HostBusy: return QStringLiteral("HostBusy");
    case ErrorKind::Cancelled: return QStringLiteral("Cancelled");
    case ErrorKind::NoInput: return QStringLiteral("NoInput");
    case ErrorKind::Missed: return QStringLiteral("Missed");
    case ErrorKind::NotSupported: return QStringLiteral("NotSupported");
    case ErrorKind::InvalidInput: return QStringLiteral("InvalidInput");
    case ErrorKind::InvalidFilter: return QStringLiteral("InvalidFilter");
    case ErrorKind::KeyNotFound: return QStringLiteral("KeyNotFound");
    case ErrorKind::DuplicateKey: return QStringLiteral("DuplicateKey");
    case ErrorKind::ObjectErased: return QStringLiteral("ObjectErased");
    case ErrorKind::SetDeleted: return QStringLiteral("SetDeleted");
    case ErrorKind::FileError: return QStringLiteral("FileError");
    }
    return {};
}

Error::Error(ErrorKind kind, const QString& description)
    : std::runtime_error((errorKindName(kind) + QStringLiteral(": ") + description).toStdString()), kind_(kind),
      description_(description) {}

void fail(ErrorKind kind, const QString& description) { throw Error(kind, description); }

}  // namespace cad
