/*
 * Defines the categories declared in Logging.h, each under its own kestrova.* name, so logging
 * rules can enable or silence each area separately.
 */
#include "Logging.h"

Q_LOGGING_CATEGORY(lcDatabase, "kestrova.db")
Q_LOGGING_CATEGORY(lcPreferences, "kestrova.preferences")
Q_LOGGING_CATEGORY(lcLogin, "kestrova.login")
Q_LOGGING_CATEGORY(lcExam, "kestrova.exam")
Q_LOGGING_CATEGORY(lcResults, "kestrova.results")
Q_LOGGING_CATEGORY(lcImport, "kestrova.import")
Q_LOGGING_CATEGORY(lcApi, "kestrova.api")
Q_LOGGING_CATEGORY(lcApp, "kestrova.app")
Q_LOGGING_CATEGORY(lcMath, "kestrova.math")
