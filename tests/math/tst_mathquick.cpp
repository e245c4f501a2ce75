/*
 * Runs the math plugin's QML items in a real engine and checks their layout. Each test builds a
 * component from inline QML through create, then reads layout properties from the resulting
 * QQuickItem. One test checks that MathText reflows: it grows taller as its width shrinks, fits on
 * one line when wide, and returns to the same height when the width is restored. The other places
 * QuestionImage boxes in a 324-wide column. It checks their heights, visibility and shown texts
 * for blank, null, real, missing and undecodable images.
 */
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The plugin is linked statically, so its QML module is registered by this import before any
// component can use it.
Q_IMPORT_QML_PLUGIN(Kestrova_MathPlugin)

class TestMathQuick : public QObject
{
    Q_OBJECT

    std::unique_ptr<QObject> create(QQmlEngine *engine, const QByteArray &qml)
    {
        QQmlComponent component(engine);
        // The qrc URL only names the component and serves as its base URL; the QML text itself
        // comes from qml.
        component.setData(qml, QUrl(QStringLiteral("qrc:/test.qml")));
        // Ownership passes to the caller. On a load or creation error the pointer is null and the
        // component's errors are logged, so the caller's QVERIFY failure has a visible cause.
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning() << component.errors();
        return object;
    }

private slots:
    void mathTextHeightFollowsWidth()
    {
        QQmlApplicationEngine engine;
        const auto item = create(&engine, R"(
            import QtQuick
            import Kestrova.Math
            MathText {
                width: 400
                font.pixelSize: 16
                wrapMode: Text.WordWrap
                text: "A car moves at \\(v = \\frac{d}{t}\\) for \\(t = 3\\,\\mathrm{s}\\). Which of the " +
                      "following is \\(\\sqrt{x^2 + y^2}\\) when the distance is measured in metres?"
            })");
        QVERIFY(item);
        auto *quick = qobject_cast<QQuickItem *>(item.get());
        // At 400 pixels the sentence must wrap, so this height is the baseline that the last step
        // compares against.
        const qreal wide = quick->implicitHeight();
        QVERIFY(wide > 0);
        // At 150 pixels the same text needs more lines, so implicitHeight must grow and lineCount
        // must exceed two.
        quick->setWidth(150);
        const qreal narrow = quick->implicitHeight();
        QVERIFY2(narrow > wide, "narrower item is not taller");
        QVERIFY(quick->property("lineCount").toInt() > 2);
        // At 4000 pixels the whole sentence fits on one line, and implicitWidth then reports a
        // natural width above the original 400.
        quick->setWidth(4000);
        QCOMPARE(quick->property("lineCount").toInt(), 1);
        QVERIFY(quick->implicitWidth() > 400);
        quick->setWidth(400);
        // Returning to 400 must give exactly the first height, so the layout keeps no state from
        // the earlier widths.
        QCOMPARE(quick->implicitHeight(), wide);
    }

    void questionImageBoxes()
    {
        // The files live in a temporary folder that is removed when the test ends: tall is 200x800
        // pixels and wide is 800x400.
        QTemporaryDir folder;
        const QString tall = folder.filePath(QStringLiteral("tall.png"));
        const QString wide = folder.filePath(QStringLiteral("wide.png"));
        QImage(200, 800, QImage::Format_RGB32).save(tall);
        QImage(800, 400, QImage::Format_RGB32).save(wide);
        // broken exists but holds plain text, so loading it fails on decoding rather than on a
        // missing file.
        const QString broken = folder.filePath(QStringLiteral("broken.png"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();

        QQmlApplicationEngine engine;
        // The tall path is padded with spaces, so the image path must be trimmed; missing.png is
        // never written.
        const QByteArray qml = QStringLiteral(R"(
            import QtQuick
            import Kestrova.Math
            Column {
                width: 324
                QuestionImage { objectName: "blank"; width: parent.width; image: "   " }
                QuestionImage { objectName: "null"; width: parent.width; image: null }
                QuestionImage { objectName: "tall"; width: parent.width; image: " %1 " }
                QuestionImage { objectName: "wide"; width: parent.width; image: "%2" }
                QuestionImage { objectName: "missing"; width: parent.width; image: "%3" }
                QuestionImage { objectName: "broken"; width: parent.width; image: "%4"; showPath: false }
            })")
                                   .arg(tall, wide, folder.filePath(QStringLiteral("missing.png")), broken)
                                   .toUtf8();
        const auto column = create(&engine, qml);
        QVERIFY(column);
        const auto box
            = [&](const char *name) { return column->findChild<QQuickItem *>(QLatin1String(name)); };
        // A whitespace-only or null image gives a hidden box of zero height.
        for (const char *name : { "blank", "null" }) {
            QCOMPARE(box(name)->implicitHeight(), 0.0);
            QVERIFY(!box(name)->isVisible());
        }
        QCOMPARE(box("tall")->implicitHeight(), 430.0);
        QCOMPARE(box("tall")->property("failed").toBool(), false);
        // The value fits 12-pixel margins: 324 less two margins leaves 300, and 800x400 scaled to
        // 300 wide is 150 high.
        QCOMPARE(box("wide")->implicitHeight(), 12 + 150 + 12.0);

        // Collects the text of each visible descendant with a non-empty text property, in
        // findChildren order, so the comparisons fix both which messages show and their order.
        const auto texts = [](QQuickItem *root) {
            QStringList shown;
            for (QObject *child : root->findChildren<QObject *>()) {
                auto *item = qobject_cast<QQuickItem *>(child);
                if (item && item->isVisible() && item->metaObject()->indexOfProperty("text") >= 0
                    && !item->property("text").toString().isEmpty())
                    shown.append(item->property("text").toString());
            }
            return shown;
        };
        // An image that cannot be found still takes space, so that its error message shows,
        // followed by the path it tried.
        QVERIFY(box("missing")->property("failed").toBool());
        QVERIFY(box("missing")->implicitHeight() > 0);
        QCOMPARE(texts(box("missing")),
            (QStringList {
                QStringLiteral("Unable to load question image"), folder.filePath("missing.png") }));
        // With showPath false, only the message is shown and the path is left out.
        QVERIFY(box("broken")->property("failed").toBool());
        QCOMPARE(texts(box("broken")), QStringList { QStringLiteral("Unable to load question image") });
    }
};

QTEST_MAIN(TestMathQuick)
#include "tst_mathquick.moc"
