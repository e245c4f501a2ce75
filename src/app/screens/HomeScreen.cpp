/*
 * Backs the home page. On opening, it reads the stored domain into the server chip. It exposes a
 * fixed table of module cards to QML as maps, and pushes the route of the card picked by index.
 * The static helpers split the available width into one or two equal columns of cards.
 */
#include "HomeScreen.h"

#include "Navigator.h"
#include "PreferenceStore.h"

namespace {
struct Module {
    const char *title;
    const char *tag;
    const char *description;
    const char *icon;
    const char *accent;
    Route route;
};

constexpr Module modulesTable[] = {
    {"Sync Data", "DATA MANAGEMENT", "Install the latest offline database and keep your campus data up to date.",
     "sync", "#1E88E5", Route::DatabaseImport},
    {"Receipt System", "FINANCE", "Generate, manage and organize school payment receipts.", "receipt", "#43A047",
     Route::Receipt},
    {"Exam System", "ACADEMICS", "Manage examinations, results and academic records.", "school", "#8E24AA",
     Route::Exam},
    {"Settings", "SYSTEM", "Configure system preferences and campus settings.", "settings", "#FB8C00",
     Route::Settings},
};
} // namespace

HomeScreen::HomeScreen(const ScreenContext &context, QObject *parent)
    : Screen(context, parent)
{
}

void HomeScreen::opened()
{
    loadDomain();
}

void HomeScreen::loadDomain()
{
    const std::optional<QString> domain = PreferenceStore::instance().getString(PreferenceKeys::domain);
    // If the page has closed by the time the read returns, the value is dropped and no change is
    // signalled.
    if (!isShown())
        return;
    m_serverAddress = domain;
    emit serverAddressChanged();
}

QString HomeScreen::serverChipText() const
{
    return m_serverAddress ? *m_serverAddress : QStringLiteral("No server connected");
}

QVariantList HomeScreen::modules() const
{
    QVariantList list;
    for (const Module &module : modulesTable) {
        // The route is left out of the maps. QML refers to a module by its position, which
        // openModule turns back into the route.
        list.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf8(module.title)},
                                {QStringLiteral("tag"), QString::fromUtf8(module.tag)},
                                {QStringLiteral("description"), QString::fromUtf8(module.description)},
                                {QStringLiteral("icon"), QString::fromUtf8(module.icon)},
                                {QStringLiteral("accent"), QString::fromUtf8(module.accent)}});
    }
    return list;
}

void HomeScreen::openModule(int index)
{
    if (index < 0 || index >= int(std::size(modulesTable)))
        return;
    navigator()->push(modulesTable[index].route);
}

int HomeScreen::columnCount(qreal availableWidth)
{
    return availableWidth >= twoColumnWidth ? 2 : 1;
}

qreal HomeScreen::cardWidth(qreal availableWidth)
{
    const int columns = columnCount(availableWidth);
    // Gaps go only between columns. At width 1200 there are 2 columns and each card is (1200 - 15)
    // / 2 = 592.5; at width 800 the single card takes all 800.
    return (availableWidth - (columns - 1) * cardSpacing) / columns;
}
