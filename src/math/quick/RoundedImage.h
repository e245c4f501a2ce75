// A picture read from a local file, scaled to fit the item keeping its proportions and
// drawn with rounded corners. `status` tells whether the file could be read.
#pragma once

#include <QImage>
#include <QQuickPaintedItem>

class RoundedImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY statusChanged)

public:
    enum Status { Null, Ready, Error };
    Q_ENUM(Status)

    explicit RoundedImage(QQuickItem *parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    Status status() const { return m_status; }
    QSize sourceSize() const { return m_image.size(); }

    void paint(QPainter *painter) override;

signals:
    void pathChanged();
    void radiusChanged();
    void statusChanged();

private:
    QString m_path;
    qreal m_radius = 8;
    Status m_status = Null;
    QImage m_image;
};
