// The two calls to the school's web server, both made only during installation.
//
// Every call is asynchronous on the user-interface thread. Its answer or failure is handed
// to the callbacks unless `context` was destroyed first; destroying `context` also aborts
// the request, so a page that is left stops its own requests. The decision rests on the
// response body alone, never on the HTTP status. Certificates are always verified.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

class ApiService
{
public:
    using AnswerHandler = std::function<void(const QJsonObject &body)>;
    using FailureHandler = std::function<void(const QString &error)>;
    using FormFields = QList<QPair<QString, QString>>;

    static constexpr auto loginScript = "login.php";
    static constexpr auto connectionTestPath = "/api/test_connection.php";

    // The `domain` preference followed by "/api/"; throws KestrovaError "Domain not set.
    // Installation required" when the preference is missing or empty.
    static QString baseUrl();

    // Posts `fields` form-encoded to "login.php" under the API base and answers the body,
    // which must be a JSON object.
    static void post(
        const FormFields &fields, QObject *context, AnswerHandler onAnswer, FailureHandler onFailure);

    // The address as typed, with blanks at both ends and one trailing "/" removed.
    static QString normalizeAddress(const QString &typed);

    // GET of `address` (already normalised) followed by "/api/test_connection.php"; answers
    // the body, which must be a JSON object.
    static void testConnection(
        const QString &address, QObject *context, AnswerHandler onAnswer, FailureHandler onFailure);

    // application/x-www-form-urlencoded text of `fields`, in UTF-8.
    static QByteArray formEncode(const FormFields &fields);
};
