// A tiny HTTP server on 127.0.0.1 standing in for a school's web server: it serves the
// connection test and the administrator login with an answer chosen by the test, and
// records what it received.
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

class SchoolServer : public QObject
{
    Q_OBJECT

public:
    enum class Answer {
        Success, // 200 {"status": "success"}
        Refusal, // 200 {"status": "error"}
        RefusalWithMessage, // 200 {"status": "error", "message": refusalMessage}
        ServerErrorWithSuccess, // 500 {"status": "success"}
        PlainText, // 200 text/plain
        JsonArray, // 200 [{"status": "success"}]
        NoAnswer, // the connection is closed without an answer
        Hold, // the connection stays open without an answer
    };
    static inline const QString refusalMessage = QStringLiteral("Invalid administrator credentials");

    struct Request
    {
        QByteArray method;
        QByteArray path;
        QByteArray contentType;
        QMap<QString, QString> form;
    };

    explicit SchoolServer(QObject *parent = nullptr);
    ~SchoolServer() override;

    // "http://127.0.0.1:{port}"
    QString address() const;
    quint16 port() const { return m_server.serverPort(); }

    // The answer for requests whose path ends with `script` ("test_connection.php", "login.php").
    void setAnswer(const QString &script, Answer answer) { m_answers[script] = answer; }

    const QList<Request> &requests() const { return m_requests; }
    int closedConnections() const { return m_closed; }

private:
    void readFrom(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Request &request);

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
    int m_closed = 0;
};
