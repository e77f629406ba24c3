#pragma once

// The entries the palette's list fillers put into the filter windows' lists besides the
// drawing's names, compared as exact texts.

#include <QString>

namespace filters {

inline const QString AllBlocksItem = QStringLiteral("모든 블럭");
inline const QString BlockRefreshItem = QStringLiteral("블럭 정보 갱신");
inline const QString LayerRefreshItem = QStringLiteral("레이어 정보 갱신");
inline const QString StyleRefreshItem = QStringLiteral("스타일 정보 갱신");

}  // namespace filters
