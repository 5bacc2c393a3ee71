#pragma once

#include <QString>

class MapView;
class MapAnnotation;
class MapAnnotationView;
struct Coordinate;

// What a map tells its owner. Every method has a do-nothing default.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate();

    // A move starts (drag, wheel step or programmatic move) ...
    virtual void regionWillChange(MapView *mapView, bool animated);
    // ... and ends: on release, or when the animation ends.
    virtual void regionDidChange(MapView *mapView, bool animated);

    // The view that shows an annotation, ideally from mapView->dequeueReusableAnnotationView(identifier).
    // The map owns what is returned. nullptr: a standard red pin, or the map's own blue dot for
    // mapView->userLocation().
    virtual MapAnnotationView *viewForAnnotation(MapView *mapView, MapAnnotation *annotation);

    virtual void didSelectAnnotationView(MapView *mapView, MapAnnotationView *view);
    virtual void didDeselectAnnotationView(MapView *mapView, MapAnnotationView *view);

    virtual void didUpdateUserLocation(MapView *mapView, const Coordinate &location);
    virtual void didFailToLocateUser(MapView *mapView, const QString &error);
};
