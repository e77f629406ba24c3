#pragma once

#include "platform/cad/entities/GenericEntity.h"

#include <QString>

#include <map>
#include <memory>

namespace cad::memory {

// The multiline styles of a drawing's file (its MLINESTYLE objects) as read: the window draws
// each multiline's element lines with the colours, linetypes, caps and fill of its style.
class MultilineStyles {
public:
    void clear();
    // A style by its handle in the file; its name is its group 2.
    void add(const QString& handle, std::shared_ptr<const RecordGroups> groups);
    // The style a multiline names: by handle (its group 340), else by name (its group 2,
    // whatever the case); null when the file has neither.
    const RecordGroups* find(const QString& handle, const QString& name) const;

private:
    std::map<QString, std::shared_ptr<const RecordGroups>> byHandle_;
    std::map<QString, std::shared_ptr<const RecordGroups>> byName_;  // upper case
};

}  // namespace cad::memory
