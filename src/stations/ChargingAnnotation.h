#pragma once

#include "map/MapAnnotation.h"
#include "stations/MapDataModel.h"

#include <memory>

// A station pin: where the station is, titled with its name, carrying its record.
class ChargingAnnotation : public MapAnnotation {
    Q_OBJECT
public:
    explicit ChargingAnnotation(const MapDataModel &model, QObject *parent = nullptr);
    // Shares the record with whoever else keeps it (the map screen's list).
    explicit ChargingAnnotation(std::shared_ptr<const MapDataModel> model, QObject *parent = nullptr);

    const MapDataModel &model() const { return *m_model; }
    void setModel(const MapDataModel &model) { m_model = std::make_shared<const MapDataModel>(model); }

private:
    std::shared_ptr<const MapDataModel> m_model;
};
