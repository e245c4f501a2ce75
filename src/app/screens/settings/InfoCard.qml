import QtQuick

// One installation tile of the settings page: icon, label, value and accent colour.
OverviewCard {
}
