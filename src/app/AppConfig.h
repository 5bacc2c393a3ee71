#pragma once

#include <QString>

// Build-time settings; AMPORA_BASE_URL and AMPORA_MAP_URL in the environment override the two addresses,
// AMPORA_SERVICE_PHONE the customer-service number.
namespace AppConfig {
// "http://" + the backend host, without a trailing "/".
QString backendBase();
// The base address of every backend method call; ends with "?".
QString kAppInfoURL();
// The token request's address.
QString kTokenURL();
QString mapBaseUrl();
QString mapKey();
QString tileUrlTemplate();
// The map vendor's route web page, for desktops where no program takes geo: addresses.
QString mapRoutePageUrl();
// The consumer number the map filter sends when nobody is logged in.
QString anonymousConsNo();
// The customer-service number; the build's default is a demo value.
QString servicePhone();
// The WeChat app id, whose URL scheme carries payment results back.
QString weChatAppId();
// How long the launch holds before the first screen, in milliseconds (AMPORA_LAUNCH_HOLD_MS overrides).
int launchHoldMs();
} // namespace AppConfig
