#pragma once

#include "map/MapAnnotation.h"
#include "stations/MapDataModel.h"

// A station pin: where the station is, titled with its name, carrying its record.
class ChargingAnnotation : public MapAnnotation {
    Q_OBJECT
public:
    explicit ChargingAnnotation(const MapDataModel &model, QObject *parent = nullptr);

    MapDataModel model() const { return m_model; }
    void setModel(const MapDataModel &model) { m_model = model; }

private:
    MapDataModel m_model;
};
