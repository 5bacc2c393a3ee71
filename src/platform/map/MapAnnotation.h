#pragma once

#include "map/Coordinate.h"

#include <QObject>
#include <QString>

class MapView;

// Something placed on the map. Apps subclass it to carry their own record.
// MapView adopts an annotation that has no parent and deletes it once it has been removed
// (and not added back) by the time control returns to the event loop; give it a parent to keep it.
// An adopted annotation keeps no QObject parent: thousands of children would make each removal cost
// a search of them all.
class MapAnnotation : public QObject {
    Q_OBJECT
public:
    ~MapAnnotation() override;

    explicit MapAnnotation(QObject *parent = nullptr);
    explicit MapAnnotation(const Coordinate &coordinate, const QString &title = {}, const QString &subtitle = {},
        QObject *parent = nullptr);

    Coordinate coordinate() const { return m_coordinate; }
    void setCoordinate(const Coordinate &coordinate);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString &subtitle);

Q_SIGNALS:
    void coordinateChanged();
    void textChanged();

private:
    friend class MapView;
    // The map it sits on tells itself directly: thousands of pins need no connections each.
    MapView *m_map = nullptr;
    Coordinate m_coordinate;
    QString m_title;
    QString m_subtitle;
};
