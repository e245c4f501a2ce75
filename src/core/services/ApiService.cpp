/*
 * Sends the installation-time requests through one shared QNetworkAccessManager and delivers each
 * outcome through callbacks from the event loop. post and testConnection first build and check the
 * address. A bad address is reported through failLater, so that failure also arrives
 * asynchronously. follow ties the reply to the context object, and handleReply turns the finished
 * reply into a JSON object or an error text. Each outcome reaches one callback, or none when the
 * context is destroyed first.
 */
#include "ApiService.h"

#include "Error.h"
#include "PreferenceStore.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

QNetworkAccessManager &network()
{
    // The manager is parented to the application instance. If it is destroyed the QPointer becomes
    // null, and the next call creates another.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

// Hands `error` to `onFailure` from the event loop, like every other answer.
void failLater(QObject *context, const QString &error, const ApiService::FailureHandler &onFailure)
{
    // The single shot is tied to `context`, so the failure is dropped if `context` is destroyed
    // before the event loop runs it, just as answers are.
    QTimer::singleShot(0, context, [error, onFailure] { onFailure(error); });
}

// Only web addresses can be reached; anything else (no scheme, a relative path, another
// scheme) is a failure of the call.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

void handleReply(QNetworkReply *reply, const ApiService::AnswerHandler &onAnswer,
    const ApiService::FailureHandler &onFailure)
{
    // A reply with an HTTP status came from the server, whatever that status is; only the
    // body decides. Without a status the request itself failed.
    if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        onFailure(reply->errorString());
        return;
    }
    QJsonParseError parseError;
    // The body is read whatever the status, so a 500 response whose body is a JSON object still
    // reaches onAnswer.
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        onFailure(QStringLiteral("The answer is not JSON: %1").arg(parseError.errorString()));
        return;
    }
    if (!document.isObject()) {
        onFailure(QStringLiteral("The answer is not a JSON object"));
        return;
    }
    onAnswer(document.object());
}

// Ties `reply` to `context`: the answer goes to the callbacks while `context` lives, and the
// request is aborted, silently, when `context` goes first.
void follow(QNetworkReply *reply, QObject *context, ApiService::AnswerHandler onAnswer,
    ApiService::FailureHandler onFailure)
{
    // deleteLater only schedules the deletion, so the reply is still alive when handleReply runs
    // from the connection below.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // With `context` as receiver, Qt drops this connection when `context` is destroyed; the handle
    // is kept so it can also be cut explicitly.
    const QMetaObject::Connection answer = QObject::connect(reply, &QNetworkReply::finished, context,
        [reply, onAnswer = std::move(onAnswer), onFailure = std::move(onFailure)] {
            handleReply(reply, onAnswer, onFailure);
        });
    // The receiver is `reply`, so this connection disappears once the reply is deleted and never
    // touches a deleted reply. disconnect comes first, so that a finished signal raised by abort
    // cannot reach the handlers while `context` is going away.
    QObject::connect(context, &QObject::destroyed, reply, [reply, answer] {
        QObject::disconnect(answer);
        reply->abort();
    });
}

} // namespace

QString ApiService::baseUrl()
{
    // A missing preference and an empty one are treated alike.
    const QString domain = PreferenceStore::instance().getString(PreferenceKeys::domain).value_or(QString());
    if (domain.isEmpty())
        throw KestrovaError(QStringLiteral("Domain not set. Installation required"));
    return domain + QStringLiteral("/api/");
}

QByteArray ApiService::formEncode(const FormFields &fields)
{
    QByteArray body;
    // Pairs keep list order and duplicates are all sent; spaces become %20, so [("a","x
    // y"),("b","é")] gives "a=x%20y&b=%C3%A9".
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

void ApiService::post(
    const FormFields &fields, QObject *context, AnswerHandler onAnswer, FailureHandler onFailure)
{
    QString address;
    // The exception from baseUrl becomes a deferred failure, so callers of post never see a throw.
    try {
        address = baseUrl() + QLatin1String(loginScript);
    } catch (const KestrovaError &error) {
        failLater(context, error.message(), onFailure);
        return;
    }
    const QUrl url(address);
    if (!isWebAddress(url)) {
        failLater(context, QStringLiteral("Not a web address: %1").arg(address), onFailure);
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
        QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    follow(network().post(request, formEncode(fields)), context, std::move(onAnswer), std::move(onFailure));
}

QString ApiService::normalizeAddress(const QString &typed)
{
    QString address = typed.trimmed();
    // Only one trailing slash is removed after trimming: " x// " becomes "x/".
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

void ApiService::testConnection(
    const QString &address, QObject *context, AnswerHandler onAnswer, FailureHandler onFailure)
{
    // Unlike post, the address comes from the caller rather than the domain preference, so this
    // works before any domain is stored.
    const QString target = address + QLatin1String(connectionTestPath);
    const QUrl url(target);
    if (!isWebAddress(url)) {
        failLater(context, QStringLiteral("Not a web address: %1").arg(target), onFailure);
        return;
    }
    follow(network().get(QNetworkRequest(url)), context, std::move(onAnswer), std::move(onFailure));
}
