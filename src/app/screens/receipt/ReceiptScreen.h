// The receipt module's placeholder page.
#pragma once

#include "Screen.h"

class ReceiptScreen : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigator")

public:
    using Screen::Screen;
};
