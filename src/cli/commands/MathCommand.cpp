/*
 * check typesets a TeX formula in the application font and prints its width, height and depth as
 * JSON. render lays a question text out at a given width and saves it as a PNG. Both share one
 * parse in which -o, --width, --font-size and --color take values, so check rejects those options
 * through unknown({}) while render accepts them.
 */
#include "CliArguments.h"
#include "CliOutput.h"
#include "Commands.h"
#include "MathFormula.h"
#include "MathTextLayout.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

const QString usage = QStringLiteral(
    "Usage: kestrova-cli math check TEX\n"
    "       kestrova-cli math render TEXT -o FILE.png [--width PX] [--font-size PX] [--color #RRGGBB]");

// Rounds to four decimal places to keep printed sizes short, so 12.345678 becomes 12.3457.
double rounded(qreal value)
{
    return std::round(value * 10000) / 10000;
}

int runCheck(const CliArguments &parsed)
{
    if (parsed.positional().size() != 2 || !parsed.unknown({}).isEmpty())
        throw CliUsageError { usage };
    const MathFormula formula = MathFormula::typeset(parsed.positional().at(1), QGuiApplication::font());
    OrderedJson json;
    json["ok"] = formula.ok;
    json["error"] = formula.error.toStdString();
    json["width"] = rounded(formula.width());
    json["height"] = rounded(formula.height());
    json["depth"] = rounded(formula.depth());
    CliOutput::printJson(json);
    // The JSON is printed even when typesetting fails; only the exit code tells the two apart.
    return formula.ok ? 0 : 1;
}

// Returns fallback when the option is absent. Text that does not parse, or a value of zero or
// less, throws a usage error, so "--width 0" and "--width abc" both fail.
qreal positiveNumber(const CliArguments &parsed, const QString &name, qreal fallback)
{
    const std::optional<QString> text = parsed.option(name);
    if (!text)
        return fallback;
    bool ok = false;
    const qreal value = text->toDouble(&ok);
    if (!ok || value <= 0)
        throw CliUsageError { QStringLiteral("%1 needs a positive number.\n\n%2").arg(name, usage) };
    return value;
}

int runRender(const CliArguments &parsed)
{
    const QSet<QString> known = { QStringLiteral("-o"), QStringLiteral("--width"),
        QStringLiteral("--font-size"), QStringLiteral("--color") };
    if (parsed.positional().size() != 2 || !parsed.unknown(known).isEmpty()
        || !parsed.option(QStringLiteral("-o")))
        throw CliUsageError { usage };
    const qreal width = positiveNumber(parsed, QStringLiteral("--width"), 600);
    const qreal fontSize = positiveNumber(parsed, QStringLiteral("--font-size"), 16);
    // Black when --color is absent. An invalid colour text makes isValid false and is refused
    // below.
    const QColor color
        = QColor::fromString(parsed.option(QStringLiteral("--color")).value_or(QStringLiteral("#000000")));
    if (!color.isValid())
        throw CliUsageError { QStringLiteral("--color needs a colour such as #1F2937.\n\n%1").arg(usage) };

    QFont font = QGuiApplication::font();
    // setPixelSize takes an int, so a --font-size of 16.6 becomes 17.
    font.setPixelSize(qRound(fontSize));
    const auto paragraph = buildMathText(parsed.positional().at(1), font, width);
    constexpr int margin = 8;
    // The image is the layout width plus an 8-pixel margin on each side. With width 600 and a
    // paragraph 41.2 high, it is 616 by 58.
    QImage image(
        QSize(qCeil(width) + 2 * margin, qCeil(paragraph->height) + 2 * margin), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paragraph->paint(&painter, QPointF(margin, margin), color);
    // The painter is ended before saving so the drawing is complete in the image.
    painter.end();
    const QString file = *parsed.option(QStringLiteral("-o"));
    if (!image.save(file, "PNG")) {
        CliOutput::printError(QStringLiteral("Unable to write %1.").arg(file));
        return 1;
    }
    return 0;
}

} // namespace

int runMathCommand(const QStringList &arguments)
{
    const CliArguments parsed(arguments,
        { QStringLiteral("-o"), QStringLiteral("--width"), QStringLiteral("--font-size"),
            QStringLiteral("--color") });
    // value(0) gives an empty string when there is no positional argument, which falls through to
    // the usage error.
    const QString action = parsed.positional().value(0);
    if (action == QLatin1String("check"))
        return runCheck(parsed);
    if (action == QLatin1String("render"))
        return runRender(parsed);
    throw CliUsageError { usage };
}
