// Modal dialogs and short notifications, asked for by screen controllers.
//
// A controller calls ask() with a dialog kind (the name of a QML dialog component) and its
// data; the window shows that dialog and hands the user's answer back with answer(). Tests
// answer the same way, by listening to dialogRequested.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class DialogService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dialog service is made by the application")

public:
    static constexpr int notificationMilliseconds = 4000;

    explicit DialogService(QObject *parent = nullptr);

    // Shows the dialog `kind`; `onAnswer` gets the answer unless `context` is gone by then.
    void ask(const QString &kind, const QVariantMap &data, QObject *context,
             std::function<void(const QVariant &answer)> onAnswer);
    // A short notification, shown for four seconds.
    void notify(const QString &text);
    // The native open-file dialog, one file, filtered by `nameFilter` (for example
    // "Files (*.vqd)"). `onChosen` gets the chosen file's local path, or nothing when the
    // user cancelled.
    void chooseFile(const QString &nameFilter, QObject *context,
                    std::function<void(const std::optional<QString> &path)> onChosen);

    // The answer to dialog `id`; an invalid QVariant when it was closed without one.
    Q_INVOKABLE void answer(int id, const QVariant &value);

    int openCount() const { return int(m_pending.size()); }

signals:
    void dialogRequested(int id, const QString &kind, const QVariantMap &data);
    void notificationRequested(const QString &text);
    // Answered with answer(id, url) or answer(id, undefined).
    void fileRequested(int id, const QString &nameFilter);

private:
    struct Pending {
        QPointer<QObject> context;
        std::function<void(const QVariant &)> onAnswer;
    };
    QHash<int, Pending> m_pending;
    int m_nextId = 1;
};
