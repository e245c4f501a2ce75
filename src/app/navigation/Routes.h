// The route table: for each page, its QML view and how its controller is made.
#pragma once

#include "Route.h"
#include "Screen.h"

#include <functional>

struct RouteEntry {
    Route route;
    // The QML view file in the Kestrova module.
    QString view;
    // Makes the controller; empty while the page is not part of this build yet.
    std::function<Screen *(const ScreenContext &, const QVariantMap &arguments)> create;
};

namespace Routes {
const RouteEntry &entry(Route route);
}
