#pragma once

// Small section tables for the steel schedule tests, in a folder of their own, and a
// schedule built from rows.

#include "civil/ScheduleCells.h"
#include "civil/SectionWeightFile.h"

#include "host/Cp949File.h"

#include <QDir>
#include <QTemporaryDir>

#include <initializer_list>

namespace civiltest {

// A table line: key padded to 16 characters, unit weight in 5.
inline QString TableLine(const QString& key, const QString& weight, const QString& rest = {}) {
    return key.leftJustified(16, u' ') + weight.leftJustified(5, u' ') + rest;
}

struct SectionTables {
    SectionTables() {
        host::WriteCp949Lines(
            path(civil::BeamTable),
            {QStringLiteral("size            kg/m source"),
             TableLine(QStringLiteral("300X300X10X15"), QStringLiteral("94.0"), QStringLiteral(" fixture")),
             TableLine(QStringLiteral("300X150X6.5X9"), QStringLiteral("36.7"))});
        host::WriteCp949Lines(path(civil::LightHTable),
                              {TableLine(QStringLiteral("100X50X3.2X4.5"), QStringLiteral("5.5"))});
        host::WriteCp949Lines(path(civil::AngleTable),
                              {TableLine(QStringLiteral("100X100X10"), QStringLiteral("14.9")),
                               TableLine(QStringLiteral("150X75X6.5X10"), QStringLiteral("18.6")),
                               TableLine(QStringLiteral("1X1X1"), QStringLiteral("0.01"))});
    }
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QString dir() const { return folder.path(); }
    QTemporaryDir folder;
};

// A row: division, size text, length, quantity, material, remark, weight.
inline civil::ScheduleTable::Row R(QString division = {}, QString sizeText = {}, QString length = {},
                                   QString quantity = {}, QString material = {}, QString remark = {},
                                   QString weight = {}) {
    return {division, sizeText, length, quantity, material, remark, weight};
}

// Division, size text, length, quantity, material, remark, weight.
inline civil::ScheduleTable Schedule(std::initializer_list<civil::ScheduleTable::Row> rows) {
    civil::ScheduleTable table;
    for (const auto& row : rows) table.AddDataRow(row);
    return table;
}

}  // namespace civiltest
