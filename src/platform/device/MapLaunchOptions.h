#pragma once

// How the system map application should open.
struct MapLaunchOptions {
    enum class DirectionsMode { None, Driving, Walking, Transit };
    DirectionsMode directionsMode = DirectionsMode::None;
    bool showsTraffic = false;
};
