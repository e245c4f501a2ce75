/*
 * Serves canned HTTP answers to tests over loopback. Each accepted socket gathers bytes in
 * m_buffers until the header and the declared body have arrived. readFrom then parses the request
 * line, two headers and a URL-encoded form, records the request and hands it to respond. respond
 * picks an answer by path suffix, then writes it, closes the connection unanswered or holds it
 * open. m_closed counts the sockets that have disconnected.
 */
#include "SchoolServer.h"

#include <QTcpSocket>
#include <QUrl>

namespace {
// Decodes URL-encoded form text. Example: "a=1+2&b=x%26y" gives a → "1 2" and b → "x&y". The '+'
// is replaced before percent-decoding, so "%2B" stays a literal plus. A repeated key keeps its
// last value.
QMap<QString, QString> parseForm(const QByteArray &body)
{
    QMap<QString, QString> form;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        auto decode = [](QByteArray text) { return QUrl::fromPercentEncoding(text.replace('+', ' ')); };
        form.insert(decode(pair.left(equals)), equals < 0 ? QString() : decode(pair.mid(equals + 1)));
    }
    return form;
}
} // namespace

SchoolServer::SchoolServer(QObject *parent) : QObject(parent)
{
    // No port is given, so the system picks a free one; tests read it through port().
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Drains every pending connection, because one signal can stand for several.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Counts the close and forgets any partial request. deleteLater is used because
                // the socket is still emitting when this runs.
                ++m_closed;
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

SchoolServer::~SchoolServer()
{
    // Connections still open close with the server; their sockets must not report back here.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

QString SchoolServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void SchoolServer::readFrom(QTcpSocket *socket)
{
    // A request can arrive in several chunks, so its bytes build up per socket until all of it is
    // present.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    // Lines are split on '\n' only. trimmed() on the request line and on each header name and
    // value removes the trailing '\r'.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    Request request;
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    qsizetype contentLength = 0;
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length")
            contentLength = value.toLongLong();
        else if (name == "content-type")
            request.contentType = value;
    }
    // Example: with the blank line found at index 60 and Content-Length 20, 84 bytes are needed.
    // With fewer, the method waits for the next readyRead.
    if (buffer.size() < headerEnd + 4 + contentLength)
        return;
    request.form = parseForm(buffer.mid(headerEnd + 4, contentLength));
    // The buffer is cleared only once a whole request has been taken, so any bytes beyond the body
    // are dropped with it.
    buffer.clear();
    m_requests.append(request);
    respond(socket, request);
}

void SchoolServer::respond(QTcpSocket *socket, const Request &request)
{
    Answer answer = Answer::NoAnswer;
    // A path that matches no registered script keeps NoAnswer, and its connection is closed
    // without a reply.
    for (auto it = m_answers.cbegin(); it != m_answers.cend(); ++it) {
        if (request.path.endsWith(it.key().toUtf8()))
            answer = it.value();
    }
    QByteArray status = "200 OK";
    QByteArray type = "application/json";
    QByteArray body;
    switch (answer) {
    case Answer::Success:
        body = R"({"status": "success"})";
        break;
    case Answer::Refusal:
        body = R"({"status": "error"})";
        break;
    case Answer::RefusalWithMessage:
        body = R"({"status": "error", "message": ")" + refusalMessage.toUtf8() + R"("})";
        break;
    case Answer::ServerErrorWithSuccess:
        status = "500 Internal Server Error";
        body = R"({"status": "success"})";
        break;
    case Answer::PlainText:
        type = "text/plain";
        body = "status: success";
        break;
    case Answer::JsonArray:
        body = R"([{"status": "success"}])";
        break;
    case Answer::NoAnswer:
        socket->disconnectFromHost();
        return;
    case Answer::Hold:
        // Nothing is written and the socket stays open until the client closes it or the server
        // goes away.
        return;
    }
    // Content-Length counts the body's bytes, and Connection: close matches the disconnect that
    // follows.
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type
        + "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
}
