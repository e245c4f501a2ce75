// The administrator's launcher: sidebar, server chip, overview tiles and the four module cards.
#pragma once

#include "Screen.h"

class HomeScreen : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigator")
    Q_PROPERTY(QString serverAddress READ serverAddress NOTIFY serverAddressChanged)
    Q_PROPERTY(QString serverChipText READ serverChipText NOTIFY serverAddressChanged)
    Q_PROPERTY(QVariantList modules READ modules CONSTANT)

public:
    static constexpr qreal twoColumnWidth = 1100;
    static constexpr qreal cardSpacing = 15;

    explicit HomeScreen(const ScreenContext &context, QObject *parent = nullptr);

    void opened() override;

    QString serverAddress() const { return m_serverAddress.value_or(QString()); }
    // The banner chip: the server address, or "No server connected" when there is none.
    QString serverChipText() const;
    QVariantList modules() const;

    // Reads `domain` from the preference store.
    Q_INVOKABLE void loadDomain();
    // Opens module `index` of `modules` (the cards and the matching sidebar entries).
    Q_INVOKABLE void openModule(int index);

    // Card layout: 2 columns when the card area is at least 1100 wide, otherwise 1.
    Q_INVOKABLE static int columnCount(qreal availableWidth);
    Q_INVOKABLE static qreal cardWidth(qreal availableWidth);

signals:
    void serverAddressChanged();

private:
    std::optional<QString> m_serverAddress;
};
