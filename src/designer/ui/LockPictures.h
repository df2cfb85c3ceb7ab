#pragma once

#include <QColor>
#include <QPixmap>

namespace pelmora::designer::ui {

// The pale blue of the odd rows of the page, system and link grids, and the blue-white of the odd
// rows of the menu, table and button grids.
inline const QColor PaleBlueRows {191, 228, 242};
inline const QColor BlueWhiteRows {196, 225, 255};

// The picture of the image list Imagens numbered as imagemDaTrava numbers them: 0 a red closed lock
// (locked even for generation), 1 a green open lock (unlocked), 2 an orange closed lock (locked).
QPixmap imagemDeTrava(int indice);

} // namespace pelmora::designer::ui
