/*
 * Loads a local picture once per path change and draws it centred inside the item under a rounded
 * clip. setPath reads the file synchronously and sets the status and implicit size from the
 * decoded image. It clears the old image first, so a failed read leaves nothing to draw. paint
 * only scales and clips.
 */
#include "RoundedImage.h"

#include "Logging.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace {

// Longest side, in pixels, that a decoded image may have; larger files are scaled down as they are
// read.
constexpr int maxSide = 2048;

} // namespace

RoundedImage::RoundedImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RoundedImage::setPath(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    emit pathChanged();
    m_image = QImage();
    if (path.isEmpty()) {
        m_status = Null;
    } else {
        QImageReader reader(path);
        // Applies the orientation stored in the file, so a rotated camera photo is drawn upright.
        reader.setAutoTransform(true);
        // a camera photo is read at a size the question card can use, not at full resolution
        const QSize size = reader.size();
        // Example: a 4000×3000 photo exceeds the bound and is read at 2048×1536; a 2048×1000
        // picture is read as it is.
        if (size.width() > maxSide || size.height() > maxSide)
            reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
        m_image = reader.read();
        m_status = m_image.isNull() ? Error : Ready;
        if (m_image.isNull())
            qCDebug(lcExam) << "Unable to load question image:" << path << reader.errorString();
    }
    // An empty or unreadable path leaves a null image, so the implicit size falls to 0×0.
    setImplicitWidth(m_image.width());
    setImplicitHeight(m_image.height());
    emit statusChanged();
    update();
}

void RoundedImage::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void RoundedImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    // Example: a 400×200 image in a 300×300 item fits to 300×150 and is placed 75 down. The
    // rounded clip follows that rectangle, not the item's bounds.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    QPainterPath clip;
    clip.addRoundedRect(target, m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(clip);
    painter->drawImage(target, m_image);
}
