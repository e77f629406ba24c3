#pragma once

// The property inspector's listing of one entity: the common block that every entity gets,
// then the line groups that the dispatch table gives its class name.

#include "platform/cad/Entity.h"

#include <QString>
#include <QStringList>

#include <exception>

namespace filters {

// The colour as the common block names it ("Red" ... "ByLayer"; other numbers as digits).
QString ColorName(int color);

// Appends the common block. It has no error handling: a failing read ends it, and what was
// appended stays.
void DisplayCommonProperties(QString& lines, const cad::Entity& entity);

// The table's name for a class the host names otherwise ("AcDbFcf" is "AcDbTolerance",
// "AcDbRotatedDimension" is "AcDbDimRotated" ...); any other name as it is.
QString DispatchKey(const QString& className);

// The groups of the first row whose class name equals the class's dispatch key exactly
// (letter case counts); none for a class the table lacks.
QStringList GroupsForClass(const QString& className);

struct Listing {
    bool found = false;     // an entity whose class name could be read
    bool titleSet = false;  // false: the title stays as it was
    QString title;          // for lblEntityType
    QString text;           // for txtProperties
    // Reads the host failed, each of which cut its group short (a member the entity lacks is
    // none of them), and the first of those failures.
    int unread = 0;
    std::exception_ptr firstUnread;
};

// The title and listing of `entity` (null: nothing picked). Every step runs whatever the
// steps before it did: a failing group ends only itself.
Listing ListProperties(const cad::EntityPtr& entity);

inline const QString NoObjectTitle = QStringLiteral("No object");
inline const QString NoObjectText = QStringLiteral("No object selected");

}  // namespace filters
