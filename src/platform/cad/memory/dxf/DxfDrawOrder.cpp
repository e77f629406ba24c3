#include "platform/cad/memory/dxf/DxfDrawOrder.h"

#include "platform/cad/memory/dxf/DxfRecord.h"

namespace cad::dxf {

// Reads each SORTENTSTABLE object's groups in file order into one DxfDrawOrder. The first 330
// names the block through blockRecords. Each 331 entity handle is paired with the next 5 as its
// sort handle.
std::vector<DxfDrawOrder> drawOrdersOf(const std::vector<DxfRawObject>& objects,
                                       const std::map<QString, QString>& blockRecords) {
    std::vector<DxfDrawOrder> orders;
    for (const DxfRawObject& object : objects) {
        if (object.type.compare(QLatin1String("SORTENTSTABLE"), Qt::CaseInsensitive) != 0) continue;
        DxfDrawOrder order;
        QString entity;
        bool named = false;
        for (const DxfGroup& group : object.groups) {
            const QString value = normalizedHandle(group.value.toStdString());
            if (group.code == 330 && !named) {
                // The block record whose entities it orders (its owner, a dictionary, came first).
                const auto found = blockRecords.find(value);
                if (found != blockRecords.end()) order.blockName = found->second;
                named = true;
            } else if (group.code == 331) {
                entity = value;
            } else if (group.code == 5 && !entity.isEmpty()) {
                // An empty sort handle drops the pair, but the pending entity is still cleared.
                if (!value.isEmpty()) order.sortHandles.emplace_back(entity, value);
                entity.clear();
            }
        }
        if (!order.blockName.isEmpty() && !order.sortHandles.empty()) orders.push_back(std::move(order));
    }
    return orders;
}

}  // namespace cad::dxf
