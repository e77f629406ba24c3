#pragma once

// Everything a drawing of the built-in host holds, as text, for comparing a drawing with itself
// at another time (before a run and after its undo): every block and layout with its base point
// and its live entities (handle, id and every member; a block reference's attributes too),
// every layer with its state, every text style, every system variable (but the view's corners
// and the palette's link texts USERS1-USERS5) and the limits. Lines
// compare one by one, so a test failure shows what differs.
//
// Header only.

#include "platform/cad/Blocks.h"
#include "platform/cad/Layers.h"
#include "platform/cad/TextStyles.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/memory/MemoryTextStyles.h"
#include "platform/cad/memory/SystemVariables.h"

#include <QStringList>

#include <string>

namespace testsupport {

inline QString DumpEntity(const cad::Entity& entity) {
    QStringList members;
    for (const auto& [name, value] : entity.Properties()) members << name + QLatin1Char('=') + value.describe();
    return members.join(QLatin1Char(';'));
}

inline std::string DumpDrawing(cad::memory::MemoryDocument& document) {
    QStringList lines;
    const auto blocks = document.Blocks();
    for (int i = 0; i < blocks->Count(); ++i) {
        const auto block = std::dynamic_pointer_cast<cad::memory::EntityContainer>(blocks->Item(i));
        if (!block) continue;
        const cad::Point3 o = block->origin();
        lines << QStringLiteral("block %1 at %2,%3,%4").arg(block->name()).arg(o.x).arg(o.y).arg(o.z);
        for (const auto& entity : block->entities()) {
            lines << QStringLiteral("  ") + DumpEntity(*entity);
            if (const auto reference = cad::entityAs<cad::BlockReference>(entity))
                for (const auto& attribute : reference->attributes())
                    lines << QStringLiteral("    ") + DumpEntity(*attribute);
        }
    }
    const auto layers = document.Layers();
    for (int i = 0; i < layers->Count(); ++i) {
        const auto layer = std::dynamic_pointer_cast<cad::memory::MemoryLayer>(layers->Item(i));
        const auto s = layer->state();
        lines << QStringLiteral("layer %1 on=%2 locked=%3 frozen=%4 colour=%5")
                     .arg(layer->name())
                     .arg(s.on)
                     .arg(s.locked)
                     .arg(s.frozen)
                     .arg(s.color);
    }
    const auto styles = document.TextStyles();
    for (int i = 0; i < styles->Count(); ++i) {
        const auto style = std::dynamic_pointer_cast<cad::memory::MemoryTextStyle>(styles->Item(i));
        const auto s = style->state();
        lines << QStringLiteral("style %1 font=%2 height=%3 width=%4").arg(style->name(), s.font).arg(s.height).arg(s.width);
    }
    for (const QString& name : document.variables().names()) {
        // The view is no part of what the drawing holds, nor the palette's link texts.
        if (name == QLatin1String("VSMIN") || name == QLatin1String("VSMAX")) continue;
        if (!document.variables().belongsToDrawing(name)) continue;
        lines << QStringLiteral("variable %1=%2").arg(name, document.variables().get(name).describe());
    }
    QStringList limits;
    for (const double v : document.limits()) limits << QString::number(v);
    lines << QStringLiteral("limits ") + limits.join(QLatin1Char(','));
    return lines.join(QLatin1Char('\n')).toStdString();
}

// The lines of one dump that the other lacks, each way, for a failure's message.
inline std::string DumpDifference(const std::string& expected, const std::string& actual) {
    const QStringList a = QString::fromStdString(expected).split(QLatin1Char('\n'));
    const QStringList b = QString::fromStdString(actual).split(QLatin1Char('\n'));
    QStringList out;
    for (const QString& line : a)
        if (!b.contains(line)) out << QStringLiteral("- ") + line;
    for (const QString& line : b)
        if (!a.contains(line)) out << QStringLiteral("+ ") + line;
    return out.join(QLatin1Char('\n')).toStdString();
}

}  // namespace testsupport
