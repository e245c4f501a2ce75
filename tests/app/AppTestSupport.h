// Helpers for screen tests: a navigator and dialog service without a window, and loading
// a QML view with its controller under the offscreen platform.
#pragma once

#include "DialogService.h"
#include "Navigator.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

struct ScreenHarness {
    Navigator navigator;
    DialogService dialogs;

    ScreenHarness() { navigator.setDialogs(&dialogs); }
    ScreenContext context() { return ScreenContext{&navigator, &dialogs}; }
};

// Loads the view `viewPath` (relative to the Kestrova module) showing `screen`; fails the
// test on any QML error or warning. The returned item lives as long as `engine`.
QQuickItem *loadView(QQmlEngine &engine, const QString &viewPath, QObject *screen);

// When KESTROVA_SCREENSHOT_DIR is set, renders `item` in a window and saves it there as
// {name}.png, so views can be looked at without a display.
void saveScreenshot(QQuickItem *item, const QString &name);
