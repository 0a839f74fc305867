/*
 * Reads the firm's texts once per process from an INI file beside the program, and builds a
 * printout's page header from a Letterhead: the firm's label and the bold title are stacked at the
 * top of one band, followed by the caller's own elements.
 */
#include "reference/Letterhead.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace reference {

FirmTexts FirmTexts::readFrom(const QString &settingsFile)
{
    FirmTexts texts;
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("firm"));
    // Each key falls back to the struct's own default when the file, the [firm] group or that key
    // is absent.
    texts.name = settings.value(QStringLiteral("name"), texts.name).toString();
    texts.address = settings.value(QStringLiteral("address"), texts.address).toString();
    texts.telephone = settings.value(QStringLiteral("telephone"), texts.telephone).toString();
    texts.fax = settings.value(QStringLiteral("fax"), texts.fax).toString();
    return texts;
}

const FirmTexts &firmTexts()
{
    static const FirmTexts texts =
        FirmTexts::readFrom(QDir(QCoreApplication::applicationDirPath()).filePath(FirmTextsFile));
    return texts;
}

report::Band letterheadBand(const Letterhead &head, qreal height, const QList<report::Element> &below)
{
    using report::Align;
    using report::Element;
    // The firm's line is 8 high from the top and the title starts at 9, leaving a gap of 1; both
    // span the letterhead's full width.
    Element firm = Element::label({0, 0, head.width, 8}, head.firm).sized(head.firmSize).aligned(Align::Center);
    if (head.firmBold)
        firm = firm.bold();
    const Element title =
        Element::label({0, 9, head.width, head.titleHeight}, head.title).sized(head.titleSize).bold().aligned(Align::Center);
    return report::Band{height, QList<Element>{firm, title} + below};
}

} // namespace reference
