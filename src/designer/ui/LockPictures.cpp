/*
 * Paints three small padlock pictures with QPainter and hands them out by number; they are painted
 * once and kept for later calls.
 */
#include "designer/ui/LockPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace pelmora::designer::ui {

namespace {

constexpr int Size = 16;

QPixmap drawLock(const QColor &colour, bool open)
{
    QPixmap picture(Size, Size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // The shackle: an arch over the body, lifted and turned aside when the lock is open.
    QPainterPath shackle;
    const qreal lift = open ? 3.0 : 0.0;
    shackle.moveTo(4.5, 8.0 - lift);
    shackle.lineTo(4.5, 5.0 - lift);
    // The arc starts at 180 degrees, the left end of the arch, and its sweep of -180 runs
    // clockwise over the top to x = 11.5. Only the closed lock then gets a right leg down to the
    // body.
    shackle.arcTo(QRectF(4.5, 1.5 - lift, 7.0, 7.0), 180.0, -180.0);
    if (!open)
        shackle.lineTo(11.5, 8.0);
    painter.setPen(QPen(colour.darker(140), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shackle);

    painter.setPen(QPen(colour.darker(160), 1.0));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(2.5, 7.5, 11.0, 7.5), 1.5, 1.5);
    painter.setBrush(colour.darker(200));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(8.0, 10.8), 1.3, 1.3);
    return picture;
}

} // namespace

QPixmap imagemDeTrava(int indice)
{
    // Built on the first call, because a QPixmap needs the GUI application to exist. An index
    // outside 0 to 2, such as -1 or 7, gives picture 1.
    static const std::array<QPixmap, 3> imagens = {
        drawLock(QColor(200, 30, 30), false),
        drawLock(QColor(40, 160, 60), true),
        drawLock(QColor(235, 150, 20), false),
    };
    return imagens.at(indice >= 0 && indice < 3 ? indice : 1);
}

} // namespace pelmora::designer::ui
