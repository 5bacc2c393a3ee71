#include "stations/ChargingAnnotation.h"

ChargingAnnotation::ChargingAnnotation(const MapDataModel &model, QObject *parent)
    : ChargingAnnotation(std::make_shared<const MapDataModel>(model), parent)
{
}

ChargingAnnotation::ChargingAnnotation(std::shared_ptr<const MapDataModel> model, QObject *parent)
    : MapAnnotation(Coordinate{model->latitude.toDouble(), model->longitude.toDouble()}, model->stakeName, {}, parent)
    , m_model(std::move(model))
{
}
